// Persisted control properties: values by name, each written only when it
// differs from its default, read back with the default when absent.
#pragma once

#include <map>
#include <string>
#include <variant>

namespace plat {

class PropertyBag {
public:
    using Value = std::variant<long long, double, bool, std::string>;

    template <class T>
    T ReadProperty(const std::string& name, T defaultValue) const {
        auto it = values_.find(name);
        if (it == values_.end()) return defaultValue;
        if (auto* v = std::get_if<T>(&it->second)) return *v;
        return defaultValue;
    }

    template <class T>
    void WriteProperty(const std::string& name, T value, T defaultValue) {
        if (value == defaultValue)
            values_.erase(name);
        else
            values_[name] = Value(std::move(value));
    }

    bool Contains(const std::string& name) const { return values_.count(name) != 0; }

private:
    std::map<std::string, Value> values_;
};

}  // namespace plat
