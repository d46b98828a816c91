#pragma once

#include "ostravel/automation.h"

#include <QHash>
#include <QString>

#include <functional>

namespace ostravel {

Value textValue(const QString& text);
QString toText(const Value& value);
short toShort(const Value& value);
bool toBool(const Value& value);
std::shared_ptr<Object> toObject(const Value& value);

/// An Object that is put together member by member.
class NamedObject : public Object {
public:
    using Values = std::vector<Value>;

    Value invoke(const std::string& member, const Values& arguments = {}) override;

    /// Arguments that the caller leaves out reach `body` as empty values.
    void addMethod(const QString& name, size_t required, size_t optional, std::function<Value(const Values&)> body);
    void addSetter(const QString& name, std::function<void(const Value&)> set);
    void addConstant(const QString& name, const QString& text);

private:
    struct Member {
        size_t required;
        size_t optional;
        std::function<Value(const Values&)> body;
    };
    QHash<QString, Member> members;
};

using ObjectFactory = std::function<std::shared_ptr<Object>()>;

/// Sets how createObject makes the objects of `identifier`, and returns the factory that this replaces.
ObjectFactory registerClass(const QString& identifier, ObjectFactory factory);

template <class T>
struct ClassRegistration {
    explicit ClassRegistration(const QString& identifier) {
        registerClass(identifier, [] { return std::make_shared<T>(); });
    }
};

} // namespace ostravel
