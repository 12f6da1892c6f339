#pragma once
#include <string>

namespace velmora::toolkit {

/// Outcome of an operation that depends on outside software: success, or a description of
/// the failure in the words the user will read.
struct Result {
    bool Ok = true;
    std::string Error;
    static Result Success() { return {}; }
    static Result Failure(std::string description) { return {false, std::move(description)}; }
};

} // namespace velmora::toolkit
