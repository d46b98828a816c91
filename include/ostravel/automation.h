#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#define OSTRAVEL_API __attribute__((visibility("default")))

namespace ostravel {

/// How every call into the library fails. `what()` is the description. All texts of this interface are UTF-8.
class OSTRAVEL_API Error : public std::runtime_error {
public:
    enum Number {
        InvalidCall = 5,
        SubscriptOutOfRange = 9,
        TypeMismatch = 13,
        FileNotFound = 53,
        InvalidFileFormat = 321,
        CannotCreateObject = 429,
        NoSuchMember = 438,
        WrongArgumentCount = 450,
        PrinterFailed = 482,
        NoCurrentRow = 3021,
        NoSuchColumn = 3265,
        ConnectionClosed = 3704,
        ConnectionOpen = 3705,
        DatabaseFailed = -2147467259,
    };

    Error(int number, const std::string& description) : std::runtime_error(description), errorNumber(number) {}

    int number() const { return errorNumber; }

private:
    int errorNumber;
};

class Object;
using Value = std::variant<std::monostate, bool, int, std::string, std::shared_ptr<Object>>;

/// An object whose members are called by name, regardless of case.
class OSTRAVEL_API Object {
public:
    virtual ~Object() = default;

    /// Calls a method. A property is read without arguments and written with one.
    virtual Value invoke(const std::string& member, const std::vector<Value>& arguments = {}) = 0;
};

/// Creates an object by its programmatic identifier, such as "Ostravel.clsResultEntry".
OSTRAVEL_API std::shared_ptr<Object> createObject(const std::string& identifier);

} // namespace ostravel
