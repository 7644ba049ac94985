/*
 * Converts one category's item list to and from JSON; a value that is not an object leaves the
 * list unchanged.
 */
#include "core/ListDecoreItemsInfor.h"

void to_json(KZ_RecordJson::WriteJson& j, const ListDecoreItemsInfor& d) {
    j = KZ_RecordJson::WriteJson::object();
    KZ_RecordJson::WriteObjectList(j, "listItemsInfo", d.listItemsInfo);
}

void from_json(const KZ_RecordJson::ReadJson& j, ListDecoreItemsInfor& d) {
    if (!j.is_object()) return;
    KZ_RecordJson::ReadObjectList(j, "listItemsInfo", d.listItemsInfo);
}
