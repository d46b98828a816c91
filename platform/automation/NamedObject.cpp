/*
 * Converts automation values to and from Qt types, and runs members by name. Methods, setters and
 * constants all end up in one table per object through addMethod, and invoke checks the argument
 * count before it runs a body. A separate table for the whole program links identifiers to
 * factories, which registerClass sets and createObject calls. Both tables use lower-case keys, so
 * case does not matter.
 */
#include "platform/automation/NamedObject.h"

#include "platform/automation/errors.h"

#include <utility>

namespace ostravel {

namespace {

// Built on first use, because a ClassRegistration in another file may run before this file's own
// statics would be ready.
QHash<QString, ObjectFactory>& factories() {
    static QHash<QString, ObjectFactory> byIdentifier;
    return byIdentifier;
}

[[noreturn]] void typeMismatch() {
    fail(Error::TypeMismatch, "Type mismatch");
}

} // namespace

Value textValue(const QString& text) {
    return text.toStdString();
}

QString toText(const Value& value) {
    if (const auto* text = std::get_if<std::string>(&value))
        return QString::fromStdString(*text);
    if (const auto* number = std::get_if<int>(&value))
        return QString::number(*number);
    if (const auto* truth = std::get_if<bool>(&value))
        return *truth ? "True" : "False";
    if (!std::holds_alternative<std::monostate>(value))
        typeMismatch();
    return {};
}

// An empty value counts as 0. A number out of range fails rather than wraps: 40000 becomes
// "40000", which does not fit a short.
short toShort(const Value& value) {
    if (std::holds_alternative<std::monostate>(value))
        return 0;
    bool valid = false;
    const short number = toText(value).toShort(&valid);
    if (!valid)
        typeMismatch();
    return number;
}

// The words are tested first, since toShort would reject them. So "False" and an empty value give
// false, "2" gives true, and "yes" is a type mismatch.
bool toBool(const Value& value) {
    const QString text = toText(value).toLower();
    return text == "true" || (text != "false" && toShort(value) != 0);
}

// A null pointer is refused like a wrong kind of value, so the result is never null.
std::shared_ptr<Object> toObject(const Value& value) {
    const auto* object = std::get_if<std::shared_ptr<Object>>(&value);
    if (!object || !*object)
        typeMismatch();
    return *object;
}

Value NamedObject::invoke(const std::string& member, const Values& arguments) {
    const QString name = QString::fromStdString(member);
    const auto found = members.constFind(name.toLower());
    if (found == members.cend())
        fail(Error::NoSuchMember, "Object doesn't support this property or method: " + name);

    const size_t most = found->required + found->optional;
    if (arguments.size() < found->required || arguments.size() > most)
        fail(Error::WrongArgumentCount, "Wrong number of arguments: " + name);
    // Padding lets a body index every parameter: with one required and two optional, a single
    // argument arrives as three values.
    Values all = arguments;
    all.resize(most);
    return found->body(all);
}

void NamedObject::addMethod(const QString& name, size_t required, size_t optional,
                            std::function<Value(const Values&)> body) {
    members.insert(name.toLower(), {required, optional, std::move(body)});
}

void NamedObject::addSetter(const QString& name, std::function<void(const Value&)> set) {
    addMethod(name, 1, 0, [set = std::move(set)](const Values& arguments) {
        set(arguments[0]);
        return Value();
    });
}

void NamedObject::addConstant(const QString& name, const QString& text) {
    addMethod(name, 0, 0, [text](const Values&) { return textValue(text); });
}

ObjectFactory registerClass(const QString& identifier, ObjectFactory factory) {
    // A first registration returns an empty factory; registering that again makes createObject
    // fail for the identifier as before.
    return std::exchange(factories()[identifier.toLower()], std::move(factory));
}

std::shared_ptr<Object> createObject(const std::string& identifier) {
    const QString name = QString::fromStdString(identifier);
    const ObjectFactory factory = factories().value(name.toLower());
    if (!factory)
        fail(Error::CannotCreateObject, "Cannot create the object " + name);
    return factory();
}

} // namespace ostravel
