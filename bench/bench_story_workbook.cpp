// Importing a story workbook of 10,000 rows by 20 columns (every header the importer knows:
// dialogue rows with characters, clips and sounds, options every 40 rows, a tag every 10) into
// a section's linked paragraphs, tag processor run included, against the least any reader of
// such a file must do: extracting the sheet's XML with libzip and parsing it with pugixml (CPU
// time). The ratio shows what reading the cells, building the tree and the paragraphs costs on top.
#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "RatioReporter.h"
#include "WorkbookBench.h"
#include "engine/runtime/Debug.h"
#include "engine/scene/GameObject.h"
#include "story/edit/EStoryEditorSetting.h"
#include "story/workbook/ReadExcelFile.h"

namespace {

constexpr int kRows = 10000;
constexpr int kColumns = 20;

// The type of a data row: an option block of a start, a line and an end every 40 rows.
std::string Type(int row) {
    switch (row % 40) {
        case 10: return "选项开始";
        case 12: return "选项结束";
        case 13: return "选项开始";
        case 15: return std::string("选项结束@goto:#标签").append(std::to_string((row / 10 + 1) * 10));
        default: return "对话";
    }
}

void WriteStoryWorkbook(const std::string& path) {
    lxw_workbook* book = workbook_new(path.c_str());
    lxw_worksheet* sheet = workbook_add_worksheet(book, "剧情");
    const auto& headers = EStory::ReadExcelFile::ExcelHeaders;
    for (lxw_col_t column = 0; column < kColumns; ++column)
        worksheet_write_string(sheet, 0, column, std::string(headers[column]).c_str(), nullptr);
    for (lxw_row_t row = 1; row <= kRows; ++row) {
        const int r = static_cast<int>(row);
        const auto text = [&](lxw_col_t column, const std::string& value) {
            worksheet_write_string(sheet, row, column, value.c_str(), nullptr);
        };
        worksheet_write_number(sheet, row, 0, 1000 + r, nullptr);
        if (r % 10 == 0) text(1, std::string("#标签").append(std::to_string(r)));
        text(2, Type(r));
        text(3, r % 2 ? "1101,1102" : "1103");
        text(6, "1101");
        text(7, std::string("对话文本 ").append(std::to_string((r * 7) % 5000)));
        text(8, "idle,wave");
        text(9, r % 5 ? "背景亮度:0.5,文字位置:1、2" : "回忆,闪屏次数:2");
        text(10, "arts/model/1101.prefab,arts/model/1102.prefab");
        text(11, std::string("bg_").append(std::to_string(r % 30)));
        text(12, "备注");
        text(13, "1,3");
        text(14, std::string("sound_").append(std::to_string(r % 50)));
        text(15, "bgm_01");
        text(16, "1,0");
        worksheet_write_number(sheet, row, 17, r % 3, nullptr);
        text(18, "0.5,1");
        text(19, "0,1");
    }
    if (workbook_close(book) != LXW_NO_ERROR) throw std::runtime_error("the workbook could not be written");
}

const qobench::TempWorkbook& Shared() {
    static const qobench::TempWorkbook workbook(WriteStoryWorkbook);
    return workbook;
}

void ImportWorkbook(benchmark::State& state) {
    const std::string& path = Shared().path;
    engine::Debug::SetConsoleEnabled(false);
    auto* settings = engine::GameObject::Create("settings")->AddComponent<EStory::EStoryEditorSetting>();
    settings->DataSO = std::make_shared<EStory::EStoryDataSettingSO>(
        "settings.asset", nlohmann::json::parse(R"({"AnimationPriorityInfos": [{"SameLevelAnimations": ["idle", "wave"]}]})"));
    for (auto _ : state) {
        const auto models = EStory::ReadExcelFile::ReadExcel(path);
        if (models.size() != static_cast<std::size_t>(kRows)) {
            state.SkipWithError("the import lost rows");
            break;
        }
        benchmark::DoNotOptimize(models.back()->UniqueID);
    }
}
BENCHMARK(ImportWorkbook)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

void ExtractAndParseSheetXml(benchmark::State& state) {
    const std::string& path = Shared().path;
    for (auto _ : state) benchmark::DoNotOptimize(qobench::ExtractAndParseSheetXml(path));
}
BENCHMARK(ExtractAndParseSheetXml)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qobench::RatioReporter reporter;
    if (!qobench::RunBenchmarks(argc, argv, reporter)) return 1;
    reporter.PrintRatio("Importing the story workbook over extracting and parsing its sheet's XML alone",
                        "ImportWorkbook", "ExtractAndParseSheetXml", 27.0);
    return 0;
}
