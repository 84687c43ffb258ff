#pragma once
// Links a query to whoever follows it: screens told of state and data changes, and detail
// queries that reopen when the master moves to another record.
#include <functional>
#include <vector>

namespace platform::db {

class Field;
class Query;
struct DataChange;

class DataSource {
public:
    explicit DataSource(Query* dataSet = nullptr);
    ~DataSource();
    DataSource(const DataSource&) = delete;
    DataSource& operator=(const DataSource&) = delete;

    Query* dataSet() const { return dataSet_; }
    void setDataSet(Query* q);

    // State changed (browse, edit, insert, inactive).
    std::function<void(DataSource&)> onStateChange;
    // The current record or one of its fields changed (field is null for the record).
    std::function<void(DataSource&, Field* field)> onDataChange;

    void addDetail(Query* q);
    void removeDetail(Query* q);

private:
    void changed(const DataChange& c);
    Query* dataSet_ = nullptr;
    int observer_ = 0;
    std::vector<Query*> details_;
};

} // namespace platform::db
