/*
 * Collects an ad request's keywords in the order added, duplicates included, and joins them into
 * text for the journal.
 */
#include "sdk/admob/Request.h"

namespace sdk::admob {

std::string Request::describe() const {
    std::string text = "keywords=";
    // Without keywords the text is just "keywords=".
    for (std::size_t i = 0; i < keywords.size(); ++i) text += (i ? "," : "") + keywords[i];
    return text;
}

RequestBuilder& RequestBuilder::addKeyword(std::string keyword) {
    request_.keywords.push_back(std::move(keyword));
    return *this;
}

}  // namespace sdk::admob
