#include "engine/serial/XlsxArchive.h"

#include <zip.h>

#include <memory>
#include <string_view>

#include "engine/serial/XlsxException.h"

namespace engine {
namespace {

// A part larger than this is refused before it is parsed: a few bytes of deflated data can
// claim gigabytes, and no worksheet a writer authors comes near it.
constexpr std::size_t kMaxPartBytes = std::size_t{256} << 20;

// The folder of a part name, with its trailing "/" ("" for a part at the top).
std::string_view Folder(std::string_view part) {
    const std::size_t slash = part.rfind('/');
    return slash == std::string_view::npos ? std::string_view() : part.substr(0, slash + 1);
}

}  // namespace

XlsxArchive::XlsxArchive(const std::string& path) : mPath(path) {
    int error = 0;
    mArchive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (mArchive == nullptr) {
        zip_error_t reason;
        zip_error_init_with_code(&reason, error);
        const std::string text = zip_error_strerror(&reason);
        zip_error_fini(&reason);
        Fail("not a readable zip archive (" + text + ")");
    }
}

XlsxArchive::~XlsxArchive() { zip_discard(mArchive); }

void XlsxArchive::Fail(const std::string& what) const {
    throw XlsxException(std::string("xlsx file '").append(mPath).append("': ").append(what));
}

std::string XlsxArchive::Bytes(const std::string& part) const {
    const zip_int64_t index = zip_name_locate(mArchive, part.c_str(), 0);
    if (index < 0) Fail("missing part " + part);
    const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(zip_fopen_index(mArchive, index, 0), zip_fclose);
    if (!file) Fail("part " + part + " cannot be opened (" + zip_strerror(mArchive) + ")");
    // Read to the end rather than trusting the size the archive declares.
    std::string bytes;
    char buffer[1 << 16];
    for (;;) {
        const zip_int64_t read = zip_fread(file.get(), buffer, sizeof buffer);
        if (read < 0) Fail("part " + part + " is damaged (" + zip_file_strerror(file.get()) + ")");
        if (read == 0) return bytes;
        if (bytes.size() + static_cast<std::size_t>(read) > kMaxPartBytes) Fail("part " + part + " is too large");
        bytes.append(buffer, static_cast<std::size_t>(read));
    }
}

void XlsxArchive::Load(const std::string& part, const char* root, pugi::xml_document& document) const {
    const std::string bytes = Bytes(part);
    // Without parse_ws_pcdata a cell text of only white space would be dropped.
    const pugi::xml_parse_result parsed =
        document.load_buffer(bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_ws_pcdata);
    if (!parsed) Fail("part " + part + " is not well-formed XML (" + parsed.description() + " at byte " +
                      std::to_string(parsed.offset) + ")");
    if (std::string_view(document.document_element().name()) != root)
        Fail("part " + part + " is not a <" + root + "> document");
}

std::vector<XlsxRelationship> XlsxArchive::Relationships(const std::string& part) const {
    const std::string_view folder = Folder(part);
    const std::string rels = std::string(folder).append("_rels/").append(part.substr(folder.size())).append(".rels");
    pugi::xml_document document;
    Load(rels, "Relationships", document);
    std::vector<XlsxRelationship> relationships;
    for (const pugi::xml_node node : document.document_element().children("Relationship")) {
        XlsxRelationship relationship{node.attribute("Id").value(), node.attribute("Type").value(), ""};
        if (std::string_view(node.attribute("TargetMode").value()) != "External")
            relationship.target = Resolve(part, node.attribute("Target").value());
        relationships.push_back(std::move(relationship));
    }
    return relationships;
}

// A target is relative to the folder of its source part, or absolute from the package's root
// when it starts with "/"; "." and ".." segments are followed but never above the root.
std::string XlsxArchive::Resolve(const std::string& part, const std::string& target) const {
    std::string_view rest(target);
    std::string resolved;
    if (rest.starts_with('/'))
        rest.remove_prefix(1);
    else
        resolved = Folder(part);
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view segment = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (segment.empty() || segment == ".") continue;
        if (segment == "..") {
            if (resolved.empty()) Fail("relationship target '" + target + "' of " + part + " leaves the package");
            resolved.resize(Folder(std::string_view(resolved).substr(0, resolved.size() - 1)).size());
            continue;
        }
        resolved.append(segment).append(slash == std::string_view::npos ? "" : "/");
    }
    if (resolved.empty() || resolved.ends_with('/'))
        Fail("relationship target '" + target + "' of " + part + " names no part");
    return resolved;
}

}  // namespace engine
