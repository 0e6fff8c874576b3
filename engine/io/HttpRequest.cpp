#include "engine/io/HttpJob.h"

namespace eng {

HttpRequest::~HttpRequest() {
    if (job_) job_->cancelled.store(true, std::memory_order_relaxed);
}

const ImageResult& HttpRequest::image() const {
    if (!done_) {
        static const ImageResult notYet{{}, "the request is not finished"};
        return notYet;
    }
    if (!image_) image_ = error.empty() ? decodeImage(body_) : ImageResult{{}, "no picture: " + error};
    return *image_;
}

void HttpRequest::cancel() {
    if (done_) return;
    finish(0, "cancelled", {});
}

void HttpRequest::finish(int httpStatus, std::string failure, std::vector<std::uint8_t> body) {
    if (job_) job_->cancelled.store(true, std::memory_order_relaxed);
    job_.reset();
    status = httpStatus;
    error = std::move(failure);
    body_ = std::move(body);
    image_.reset();
    done_ = true;
}

}  // namespace eng
