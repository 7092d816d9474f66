#pragma once
// What went wrong with a content file, in one message a designer can act on:
// the file, where in it (line, column, JSON pointer) and what was expected.
#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

namespace eng {

struct ContentError {
    enum class Kind {
        MissingFile,  // the path is fine but names no file
        BadPath,      // absolute, leaves the content root, or malformed
        BadContent,   // syntax, unknown type or field, wrong value, dangling reference, cycle
    };

    std::string file;     // path relative to the content root, as asked for
    int line = 0;         // 1-based; 0 when unknown
    int column = 0;       // 1-based byte column; 0 when unknown
    std::string pointer;  // JSON pointer of the offending value ("/children/1/components/0/size")
    std::string message;  // what was expected and what was found
    Kind kind = Kind::BadContent;

    // "prefabs/gate.json:3:14: /components/0/size: expected an array of 3 numbers, got a string"
    std::string text() const;
};

// Thrown inside the loader; caught at the file's boundary, where the file name
// and the line and column are added.
class ContentFailure : public std::exception {
public:
    ContentFailure(std::string pointer, std::string message)
        : pointer(std::move(pointer)), message(std::move(message)) {}
    const char* what() const noexcept override { return message.c_str(); }

    std::string pointer;
    std::string message;
};

// A whole file failed: carries its finished error out of nested template loads.
class ContentFileError : public std::exception {
public:
    explicit ContentFileError(ContentError e) : error(std::move(e)) {}
    const char* what() const noexcept override { return error.message.c_str(); }

    ContentError error;
};

// Appends one reference token to a JSON pointer, escaping '~' and '/'.
std::string appendPointer(const std::string& pointer, std::string_view token);
std::string appendPointer(const std::string& pointer, std::size_t index);

}  // namespace eng
