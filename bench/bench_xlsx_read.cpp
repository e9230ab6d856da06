// Reading a workbook of 10,000 rows by 20 columns (shared strings, numbers, a formula per row, as
// libxlsxwriter writes it) with XlsxReader into cell texts, against the least any such reader
// must do: extracting the sheet's XML with libzip and parsing it with pugixml (CPU time). The
// ratio shows what finding the parts, the shared strings and the cell texts costs on top.
#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <stdexcept>
#include <string>

#include "RatioReporter.h"
#include "WorkbookBench.h"
#include "engine/serial/XlsxReader.h"

namespace {

constexpr int kRows = 10000;
constexpr int kColumns = 20;

void WriteWorkbook(const std::string& path) {
    lxw_workbook* book = workbook_new(path.c_str());
    lxw_worksheet* sheet = workbook_add_worksheet(book, "剧情");
    for (lxw_col_t column = 0; column < kColumns; ++column)
        worksheet_write_string(sheet, 0, column, ("列" + std::to_string(column)).c_str(), nullptr);
    for (lxw_row_t row = 1; row <= kRows; ++row) {
        worksheet_write_number(sheet, row, 0, 1000 + row, nullptr);
        worksheet_write_formula_num(sheet, row, 1, "=A2+1", nullptr, 1001 + row);
        for (lxw_col_t column = 2; column < kColumns; ++column) {
            if (column % 3 == 0)
                worksheet_write_number(sheet, row, column, row * 0.25 + column, nullptr);
            else
                worksheet_write_string(sheet, row, column,
                                       ("对话文本 " + std::to_string((row * 7 + column) % 5000)).c_str(), nullptr);
        }
    }
    if (workbook_close(book) != LXW_NO_ERROR) throw std::runtime_error("the workbook could not be written");
}

const qobench::TempWorkbook& Shared() {
    static const qobench::TempWorkbook workbook(WriteWorkbook);
    return workbook;
}

void ReadWorkbook(benchmark::State& state) {
    const std::string& path = Shared().path;
    for (auto _ : state) {
        const engine::XlsxReader reader(path);
        benchmark::DoNotOptimize(reader.CellText(kRows + 1, kColumns).size());
    }
}
BENCHMARK(ReadWorkbook)->Repetitions(7)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

void ExtractAndParseSheetXml(benchmark::State& state) {
    const std::string& path = Shared().path;
    for (auto _ : state) benchmark::DoNotOptimize(qobench::ExtractAndParseSheetXml(path));
}
BENCHMARK(ExtractAndParseSheetXml)->Repetitions(7)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qobench::RatioReporter reporter;
    if (!qobench::RunBenchmarks(argc, argv, reporter)) return 1;
    reporter.PrintRatio("XlsxReader over extracting and parsing the sheet's XML alone", "ReadWorkbook",
                        "ExtractAndParseSheetXml", 9.0);
    return 0;
}
