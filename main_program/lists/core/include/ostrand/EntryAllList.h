// The registered-form list file: one fixed-width line per listed form of
// the household or member kind, in the order of the list's rows, which the
// print dispatcher prints as the registered-form list. Every line is built
// from the form's search hit (never from the texts the list shows) and is
// exactly as long as its layout; the file is replaced whole. Texts are code
// page 932.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "SurveyRecords.h"

namespace ostrand {

// The fields that every line of one list repeats.
struct EntryAllNames {
    std::string prefectureNo;
    std::string prefectureName;
    std::string insurerNo;
    std::string insurerName;
};

// The installation's prefecture, and its own insurer on an insurer
// installation (VAL_USER_KBN "1"), else the insurer picked in the list of
// insurers.
EntryAllNames entryAllNames();

// One line, or the field that does not fit its width.
struct EntryAllLine {
    std::string line;
    std::u8string_view badField;  // empty when the line is whole
    std::string badValue;
};
EntryAllLine entryAllLine(const rec::list::EntryAllLayout& layout, const rec::CyosaSearchRec& hit,
                          const EntryAllNames& names);

// The hit's update date-time ("yyyy/mm/dd hh:mm:ss") as fourteen digits;
// empty when it is empty, the text as it stands when it is no date-time.
std::string compactDateTime(std::string_view updated);

// The list file's path of form kind "2" or "3"; empty for another kind.
std::string entryAllListPath(const std::string& formKind);

// Writes the list file of form kind "2" or "3" with one line per hit, in
// the given order. A field that does not fit (B0080 naming it) or a file
// that cannot be written, a write-protected folder or file included
// (B0080 with the path), leaves the earlier file as it was; false then.
bool writeEntryAllList(const std::string& formKind, std::span<const rec::CyosaSearchRec> hits);

}  // namespace ostrand
