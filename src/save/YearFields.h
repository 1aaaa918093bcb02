#pragma once
#include <cstdint>
#include <list>
#include <string>
#include <vector>

// One value of the year as the file keeps it: which part of the school it
// belongs to, which one of that part (a man's id, an actor's id, a piece of
// gear's pool index; 0 for parts there is one of) and its name.
struct YearField {
    enum Kind { Int, Real, Text };
    std::string part;
    int item = 0;
    std::string name;
    Kind kind = Int;
    std::int64_t i = 0;
    double r = 0.0;
    std::string t;

    // The value as the dump and the checksum write it.
    std::string valueText() const;
};

// A walk over every value of the year. The same walk writes a year (each
// value is read into a field) and reads one back (each value is set from its
// field), so what is saved and what is loaded can never drift apart.
class YearFields {
  public:
    virtual ~YearFields() = default;

    // The part and item the next values belong to.
    void at(const char* part, int item) {
        part_ = part;
        item_ = item;
    }
    virtual bool reading() const = 0;
    // A value of the current part and item.
    virtual void value(const char* name, int& v) = 0;
    virtual void value(const char* name, float& v) = 0;
    virtual void value(const char* name, std::string& v) = 0;
    void value(const char* name, bool& v);
    void value(const char* name, unsigned int& v);
    // Runs of numbers are kept as one text of numbers split by spaces, so a
    // man's gear or schedule reads on one line.
    void values(const char* name, int* v, int count);
    void values(const char* name, bool* v, int count);
    void values(const char* name, std::vector<int>& v);
    void values(const char* name, std::vector<float>& v);
    void values(const char* name, std::list<int>& v);
    void values(const char* name, std::list<float>& v);

  protected:
    std::string part_;
    int item_ = 0;
};

// Collects the year's values in walking order.
class YearWriter : public YearFields {
  public:
    bool reading() const override { return false; }
    void value(const char* name, int& v) override;
    void value(const char* name, float& v) override;
    void value(const char* name, std::string& v) override;

    std::vector<YearField> fields;

  private:
    YearField& add(const char* name, YearField::Kind kind);
};

// Sets the year's values from fields read from a file. A value the file lacks
// or holds in the wrong kind is a damaged file: missing() names the first.
class YearReader : public YearFields {
  public:
    explicit YearReader(const std::vector<YearField>& fields);
    bool reading() const override { return true; }
    void value(const char* name, int& v) override;
    void value(const char* name, float& v) override;
    void value(const char* name, std::string& v) override;

    // Whether the file holds the value; a part that may be absent asks first.
    bool has(const char* name) const;
    const std::string& missing() const { return missing_; }

  private:
    const YearField* locate(const char* name) const;
    const YearField* find(const char* name, YearField::Kind kind);
    std::vector<const YearField*> sorted_;
    std::string missing_;
};

// One line a value, in walking order: "part item name = value".
std::string dumpFields(const std::vector<YearField>& fields);
// A sum over every value, kept in the file to tell a damaged one.
std::uint64_t fieldsChecksum(const std::vector<YearField>& fields);
