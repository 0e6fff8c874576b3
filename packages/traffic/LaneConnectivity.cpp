#include "packages/traffic/LaneConnectivity.h"

#include <algorithm>

#include "packages/traffic/LaneGraph.h"

namespace traffic {

std::vector<int> stronglyConnectedComponents(const std::vector<std::vector<int>>& adjacency, int& componentCount) {
    // Iterative Tarjan: a city has tens of thousands of lanes and recursion that deep would blow the stack.
    const int n = int(adjacency.size());
    std::vector<int> index(std::size_t(n), -1), low(std::size_t(n), 0), comp(std::size_t(n), -1);
    std::vector<char> onStack(std::size_t(n), 0);
    std::vector<int> stack;
    std::vector<std::pair<int, std::size_t>> work;  // vertex, next edge to visit
    int counter = 0;
    componentCount = 0;
    for (int root = 0; root < n; ++root) {
        if (index[std::size_t(root)] >= 0) continue;
        work.push_back({root, 0});
        while (!work.empty()) {
            auto& [v, edge] = work.back();
            if (edge == 0 && index[std::size_t(v)] < 0) {
                index[std::size_t(v)] = low[std::size_t(v)] = counter++;
                stack.push_back(v);
                onStack[std::size_t(v)] = 1;
            }
            const auto& adj = adjacency[std::size_t(v)];
            if (edge < adj.size()) {
                int w = adj[edge++];
                if (index[std::size_t(w)] < 0) {
                    work.push_back({w, 0});
                } else if (onStack[std::size_t(w)]) {
                    low[std::size_t(v)] = std::min(low[std::size_t(v)], index[std::size_t(w)]);
                }
                continue;
            }
            if (low[std::size_t(v)] == index[std::size_t(v)]) {
                int w;
                do {
                    w = stack.back();
                    stack.pop_back();
                    onStack[std::size_t(w)] = 0;
                    comp[std::size_t(w)] = componentCount;
                } while (w != v);
                ++componentCount;
            }
            int finished = v;
            work.pop_back();
            if (!work.empty()) {
                int parent = work.back().first;
                low[std::size_t(parent)] = std::min(low[std::size_t(parent)], low[std::size_t(finished)]);
            }
        }
    }
    return comp;
}

bool isStronglyConnected(const LaneGraph& graph) {
    std::vector<std::vector<int>> adjacency;
    adjacency.reserve(graph.lanes().size());
    for (const Lane& l : graph.lanes()) adjacency.push_back(l.next);
    int count = 0;
    stronglyConnectedComponents(adjacency, count);
    return count == 1;
}

}  // namespace traffic
