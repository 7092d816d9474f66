#pragma once
// Persistent integers, floats and strings under string keys. Reads are served
// from memory; every write is committed at once.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <variant>

namespace eng {

class PrefsStore {
public:
    virtual ~PrefsStore() = default;

    virtual int getInt(const std::string& key, int fallback = 0) const = 0;
    virtual float getFloat(const std::string& key, float fallback = 0) const = 0;
    virtual std::string getString(const std::string& key, const std::string& fallback = "") const = 0;
    virtual void setInt(const std::string& key, int value) = 0;
    virtual void setFloat(const std::string& key, float value) = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;
    virtual bool hasKey(const std::string& key) const = 0;
    virtual void deleteKey(const std::string& key) = 0;
    virtual void deleteAll() = 0;
};

// Values of one key; a read of another kind than the stored one gives the fallback.
using PrefValue = std::variant<int, float, std::string>;

// The store used by tests and by headless runs without a data directory.
class MemoryPrefs : public PrefsStore {
public:
    int getInt(const std::string& key, int fallback = 0) const override;
    float getFloat(const std::string& key, float fallback = 0) const override;
    std::string getString(const std::string& key, const std::string& fallback = "") const override;
    void setInt(const std::string& key, int value) override { values_[key] = value; }
    void setFloat(const std::string& key, float value) override { values_[key] = value; }
    void setString(const std::string& key, const std::string& value) override { values_[key] = value; }
    bool hasKey(const std::string& key) const override { return values_.count(key) != 0; }
    void deleteKey(const std::string& key) override { values_.erase(key); }
    void deleteAll() override { values_.clear(); }
    const std::map<std::string, PrefValue>& values() const { return values_; }

protected:
    std::map<std::string, PrefValue> values_;

private:
    template <class T>
    T read(const std::string& key, const T& fallback, const char* wanted) const;

    mutable std::set<std::string> warnedKeys_;  // keys read as another kind, told once
};

}  // namespace eng
