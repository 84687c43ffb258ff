/*
 * Passes a query's change notices on to the screen callbacks and the detail queries. One observer
 * is kept on the followed query and moves with it when setDataSet changes the query. Detail
 * queries are plain pointers, not owned here.
 */
#include "platform/db/data_source.h"

#include "platform/db/query.h"

#include <algorithm>

namespace platform::db {

DataSource::DataSource(Query* dataSet) { setDataSet(dataSet); }

DataSource::~DataSource() {
    setDataSet(nullptr);
    // Walks a copy, since a detail that lets go of this source may call removeDetail and change
    // the list.
    for (Query* d : std::vector<Query*>(details_)) d->setDataSource(nullptr);
}

void DataSource::setDataSet(Query* q) {
    if (dataSet_ == q) return;
    if (dataSet_) dataSet_->removeObserver(observer_);
    dataSet_ = q;
    observer_ = 0;
    if (dataSet_) observer_ = dataSet_->addObserver([this](const DataChange& c) { changed(c); });
}

void DataSource::addDetail(Query* q) {
    if (std::find(details_.begin(), details_.end(), q) == details_.end()) details_.push_back(q);
}

void DataSource::removeDetail(Query* q) { details_.erase(std::remove(details_.begin(), details_.end(), q), details_.end()); }

void DataSource::changed(const DataChange& c) {
    switch (c.kind) {
    // The query is going away, so its pointer is dropped without removeObserver.
    case DataChange::Destroyed:
        dataSet_ = nullptr;
        observer_ = 0;
        return;
    case DataChange::StateChanged:
        if (onStateChange) onStateChange(*this);
        return;
    case DataChange::FieldChanged:
        if (onDataChange) onDataChange(*this, c.field);
        return;
    case DataChange::Closed:
    case DataChange::Opened:
    case DataChange::Reset:
    case DataChange::Scrolled:
    case DataChange::RecordChanged:
    case DataChange::RowInserted:
    case DataChange::RowRemoved:
        // Screens are told before the details follow the new record.
        if (onDataChange) onDataChange(*this, nullptr);
        for (Query* d : std::vector<Query*>(details_)) d->masterChanged();
        return;
    }
}

} // namespace platform::db
