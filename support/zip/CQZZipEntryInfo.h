// One entry of a zip directory listing: the kit's entry-information record,
// all zero until the kit fills it.
#pragma once

#include "platform/afx/Afx.h"
#include "platform/afx/CObject.h"
#include "platform/zipkit/ZipKit.h"

class CQZZipEntryInfo : public CObject
{
public:
    CQZZipEntryInfo();
    ~CQZZipEntryInfo() override = default;

    // The record is packed: read its fields by value.
    UNZIPENTRYINFO m_info;
};
