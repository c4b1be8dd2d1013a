#pragma once

#include "platform/scene/AsyncOperation.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Fetches a local file:// URL the way a web request would: the file is read at the end of the
// frame in which the request was sent, so the caller sees the result in a later frame. Only
// file:// URLs are served; anything else completes with an error text.
class LocalFileRequest {
public:
    explicit LocalFileRequest(std::string url);

    // Starts the fetch (once); the returned operation completes when the file has been read or
    // has failed. Needs a current runtime.
    AsyncOperation SendWebRequest();

    const std::string& url() const { return state_->url; }
    bool isDone() const { return state_->operation.isDone(); }
    // Empty while the fetch runs and after a success; the reason otherwise.
    const std::string& error() const { return state_->error; }
    const std::vector<std::uint8_t>& data() const { return state_->data; }

    // The local path of a file:// URL ("file:///a/b" -> "/a/b"), or empty for another scheme.
    static std::string PathOfUrl(const std::string& url);

private:
    struct State {
        std::string url;
        std::string error;
        std::vector<std::uint8_t> data;
        AsyncOperation operation;
        bool sent = false;
    };
    static void Fetch(State& state);

    std::shared_ptr<State> state_;
};
