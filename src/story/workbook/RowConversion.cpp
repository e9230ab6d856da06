// One worksheet row of a story workbook as a paragraph.
#include "engine/text/FormatException.h"
#include "story/edit/DecimalText.h"
#include "story/edit/EStoryEditorSetting.h"
#include "story/workbook/ReadExcelFile.h"
#include "story/workbook/WorkbookText.h"

namespace EStory {
namespace {

using Location = EStoryDialogCharactorInfo::CharactorLocation;
// AsLocation casts the number the lookup returns straight to CharactorLocation, so the order of
// these names has to stay in step with the enumerators.
constexpr std::string_view kLocationNames[] = {"none", "left", "middle", "right"};

[[noreturn]] void NotANumber() { throw engine::FormatException("Input string was not in a correct format."); }

// Throws on text that does not read as a number, which ends the conversion of the whole row. The
// show-effect rules differ: most of them log a bad value and carry on.
std::int32_t Integer(const std::string& text) {
    const auto value = ReadDecimal<std::int32_t>(text);
    if (!value) NotANumber();
    return *value;
}

// The row's cell under a header; none when the header is missing or the cell holds no text.
const std::string* Filled(const ReadExcelFile::Sheet& cells, std::string_view header, int row) {
    const std::string* cell = cells.Cell(header, row);
    return cell && !cell->empty() ? cell : nullptr;
}

// A character column's pieces, read by `read`; absent when the cell is.
template <class T, class Read>
List<T> Pieces(const ReadExcelFile::Sheet& cells, std::string_view header, int row, Read read) {
    const std::string* cell = Filled(cells, header, row);
    // An absent column is passed on as nullopt rather than as an empty list, so the receiver can
    // tell "not given" from "given".
    if (!cell) return std::nullopt;
    std::vector<T> values;
    // One unreadable piece throws out of the whole row. The number of pieces is not compared here
    // with the number of character IDs.
    for (const std::string& piece : ReadExcelFile::SplitStr_comma(*cell)) values.push_back(read(piece));
    return values;
}

std::string AsText(const std::string& piece) { return piece; }

Location AsLocation(const std::string& piece) {
    const auto value = WorkbookText::ReadNameOrNumber(piece, kLocationNames);
    if (!value) NotANumber();
    return static_cast<Location>(*value);
}

double AsDouble(const std::string& piece) {
    const auto value = WorkbookText::ReadDouble(piece);
    if (!value) NotANumber();
    return *value;
}

// The characters of the first filled model column, with their parallel columns; the paragraph's
// presentation kind follows that column.
void AddCharacters(EStoryDialogModel& model, const ReadExcelFile::Sheet& cells, int row) {
    // The order is a priority. A row that fills both 模型ID and 2D模型ID becomes Model3D, and its 2D
    // IDs are not read.
    static const std::pair<std::string_view, BGInfo> kinds[] = {
        {"模型ID", BGInfo::Model3D}, {"2D模型ID", BGInfo::Model2D}, {"贴图模型ID", BGInfo::Texture2D}};
    for (const auto& [header, kind] : kinds) {
        const std::string* ids = Filled(cells, header, row);
        if (!ids) continue;
        // AddClips hands this kind on with the clips, so it has to be set before that step runs.
        model.BGInfos = kind;
        model.AddCharactorIDs(ReadExcelFile::SplitStr_comma(*ids), Pieces<Location>(cells, "位置", row, AsLocation),
                              Pieces<std::string>(cells, "模型资源路径", row, AsText),
                              Pieces<std::string>(cells, "角色暗亮", row, AsText),
                              Pieces<double>(cells, "角色震屏时间", row, AsDouble),
                              Pieces<std::string>(cells, "通讯效果", row, AsText));
        return;
    }
}

void AddClips(EStoryDialogModel& model, const ReadExcelFile::Sheet& cells, int row) {
    const std::string* clips = Filled(cells, "动作", row);
    const auto& characters = Items(model.AllCharactors);
    // Clips need a character to belong to, so a row with clips but no character gets none.
    if (!clips || characters.empty()) return;
    const std::vector<std::string> names = ReadExcelFile::SplitStr_comma(*clips);
    // Stays absent when no editor settings are available; the clips are still added.
    List<std::int32_t> priorities;
    if (const EStoryDataSettingSO* settings = EStoryEditorSetting::Settings()) {
        priorities = settings->GetAnimationClipPriorities(names);
    }
    // All clips of the row go to its first character, however many the row lists.
    model.AddAnimationClips(TextOr(characters.front()->CharactorID), names, priorities, model.BGInfos);
}

void AddSounds(EStoryDialogModel& model, const ReadExcelFile::Sheet& cells, int row) {
    const std::string* sounds = Filled(cells, "音效", row);
    if (!sounds) return;
    // The track list is optional and is created only when a row has something to put in it.
    if (!model.AllTracks) model.AllTracks.emplace();
    // TotalTime is read at this moment, so a step that changes it has to run earlier.
    model.AllTracks->push_back(Track::AddAudioTrack(ReadExcelFile::SplitStr_comma(*sounds), 0, model.TotalTime));
}

}  // namespace

DialogModelPtr ReadExcelFile::ConvertTableRowDataToDialogModel(const Sheet& cells, int targetRowIndex) {
    const int row = targetRowIndex;
    auto model = std::make_shared<EStoryDialogModel>();
    // rowID is shared state that LogBadValue puts into its messages. Setting it before
    // SetShowEffect makes those messages name this row.
    rowID = cells.RowID(row);
    if (!rowID.empty()) model->UniqueID = Integer(rowID);
    if (const std::string* speaker = Filled(cells, "说话人", row)) model->SpeakerID = *speaker;
    // Has to come before the 台本 column: SetShowEffect writes the effect text into DialogString,
    // and a filled 台本 then replaces it. A row with only an effect keeps the effect text as its
    // line.
    if (const std::string* effect = Filled(cells, "演出效果", row)) SetShowEffect(*model, *effect);
    if (const std::string* line = Filled(cells, "台本", row)) model->DialogString = *line;
    if (const std::string* remark = Filled(cells, "备注", row)) model->ReMark = *remark;
    if (const std::string* picture = Filled(cells, "背景图", row)) model->BGPic = *picture;
    if (const std::string* music = Filled(cells, "背景音乐", row)) model->MusicID = *music;
    if (const std::string* shake = Filled(cells, "震屏", row)) model->ScreenShake = Integer(*shake);
    // Characters come before clips, because AddClips reads both the character list and the
    // presentation kind set here.
    AddCharacters(*model, cells, row);
    AddClips(*model, cells, row);
    AddSounds(*model, cells, row);
    return model;
}

}  // namespace EStory
