#pragma once
// The package of an xlsx workbook: a zip archive whose parts are XML documents, linked by
// relationship parts. Opens the archive read-only and hands out parts parsed with their white
// space kept, and the relationships of a part with their targets resolved to part names.
// Every failure throws XlsxException with the file's name and the part's. Owns the open archive;
// one thread at a time.
#include <pugixml.hpp>

#include <string>
#include <vector>

struct zip;

namespace engine {

struct XlsxRelationship {
    std::string id;
    std::string type;
    std::string target;  // the part name ("xl/worksheets/sheet1.xml"); "" for an external target
};

class XlsxArchive {
public:
    explicit XlsxArchive(const std::string& path);
    ~XlsxArchive();
    XlsxArchive(const XlsxArchive&) = delete;
    XlsxArchive& operator=(const XlsxArchive&) = delete;

    // The part parsed into `document`; its root element must be `root`.
    void Load(const std::string& part, const char* root, pugi::xml_document& document) const;
    // The relationships of `part`, from the part "<folder>/_rels/<name>.rels", in their order.
    std::vector<XlsxRelationship> Relationships(const std::string& part) const;

    // Throws XlsxException with the file's name in front of `what`.
    [[noreturn]] void Fail(const std::string& what) const;

private:
    std::string Bytes(const std::string& part) const;
    std::string Resolve(const std::string& part, const std::string& target) const;

    std::string mPath;
    zip* mArchive = nullptr;
};

}  // namespace engine
