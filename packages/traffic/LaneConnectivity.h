#pragma once
// Strong connectivity of a directed graph given as adjacency lists: traffic
// must be able to reach every lane from every other, or cars pile up in a
// corner of the map they can never leave.
#include <vector>

namespace traffic {

class LaneGraph;

// Component id per vertex (0-based, arbitrary order); `componentCount` receives the count.
std::vector<int> stronglyConnectedComponents(const std::vector<std::vector<int>>& adjacency, int& componentCount);

bool isStronglyConnected(const LaneGraph& graph);

}  // namespace traffic
