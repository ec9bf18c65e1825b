#pragma once

#include <string>
#include <vector>

namespace sdk::admob {

// An ad request; built with RequestBuilder.
struct Request {
    std::vector<std::string> keywords;

    std::string describe() const;  // "keywords=a,b" for the simulator's journal
};

class RequestBuilder {
  public:
    RequestBuilder& addKeyword(std::string keyword);
    Request build() const { return request_; }

  private:
    Request request_;
};

}  // namespace sdk::admob
