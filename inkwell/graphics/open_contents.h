// Contents that one call of the caller's begins and a later one ends.
#pragma once

#include <memory>
#include <vector>

#include "inkwell/core/content_writer.h"
#include "inkwell/core/error.h"

namespace inkwell {

/// `Content` is ContentContext or derived from it.
template <class Content>
class OpenContents {
public:
    explicit OpenContents(ContentWriter& writer) : writer_(writer) {}

    Content& begin(ContentKind kind) {
        Content& content = *open_.emplace_back(std::make_unique<Content>(kind));
        writer_.PushContentContext(content);
        return content;
    }

    /// Completes the innermost content and hands it over. PL_ERR_CALL_ORDER unless that is one of
    /// these.
    std::unique_ptr<Content> end() {
        if (open_.empty() || writer_.CurrentContext() != open_.back().get())
            throw WriteError(PL_ERR_CALL_ORDER);
        std::unique_ptr<Content> content = std::move(open_.back());
        open_.pop_back();
        writer_.PopContentContext();
        return content;
    }

private:
    ContentWriter& writer_;
    std::vector<std::unique_ptr<Content>> open_;
};

}  // namespace inkwell
