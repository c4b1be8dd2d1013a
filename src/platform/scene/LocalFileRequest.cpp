#include "platform/scene/LocalFileRequest.h"

#include "platform/io/File.h"
#include "platform/scene/Runtime.h"

#include <string_view>

namespace {
constexpr std::string_view kFileScheme = "file://";
}

LocalFileRequest::LocalFileRequest(std::string url) : state_(std::make_shared<State>()) {
    state_->url = std::move(url);
}

std::string LocalFileRequest::PathOfUrl(const std::string& url) {
    if (!url.starts_with(kFileScheme)) {
        return {};
    }
    return url.substr(kFileScheme.size());
}

void LocalFileRequest::Fetch(State& state) {
    const std::string path = PathOfUrl(state.url);
    if (path.empty()) {
        state.error = "unsupported URL: " + state.url;
        return;
    }
    std::optional<std::vector<std::uint8_t>> bytes = File::ReadAllBytes(path);
    if (!bytes) {
        state.error = "cannot read file: " + path;
        return;
    }
    state.data = std::move(*bytes);
}

AsyncOperation LocalFileRequest::SendWebRequest() {
    if (state_->sent) {
        return state_->operation;
    }
    state_->sent = true;
    Runtime& runtime = Runtime::Get();
    // The id exists only once AddEndOfFrameHook returns, so the hook reads it through this shared
    // int.
    auto hookId = std::make_shared<int>(0);
    *hookId = runtime.AddEndOfFrameHook([state = state_, hookId, &runtime] {
        runtime.RemoveEndOfFrameHook(*hookId);
        Fetch(*state);
        state->operation.Complete();
    });
    return state_->operation;
}
