// Start-up under Wine, inside one running wineserver: from CreateProcess to the main dialog being
// visible with its first curve picture set, against the panel's floor (its own templates shown
// with the catalogue's texts and list items written into them and no other code, after loading
// COM and CoInitialize, as the panel's start must), the same without the texts, the templates
// without COM, and the plain floor (one dialog of the same template size). Alternating starts;
// medians and their ratios. Then what the templates' windows cost, class by class.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/windows/median.h"
#include "bench/windows/started_program.h"

namespace {

constexpr int kStarts = 20;

// Milliseconds from CreateProcess to ready, or a negative number when it never got there.
double TimeStart(const std::wstring& program, bool waitForPicture) {
    StartedProgram started = StartAndWaitReady(program, waitForPicture);
    const double elapsed = started.window ? started.readyAfterMs : -1;
    CloseProgram(started);
    return elapsed;
}

// The templates floor run once with a file to write: what the windows of each class cost to create.
void PrintCreationTimes(const std::wstring& templates) {
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    const std::wstring path = std::wstring(folder) + L"quelvane-template-windows.txt";
    DeleteFileW(path.c_str());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::wstring commandLine = L"\"" + templates + L"\" " + path;
    if (!CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) return;
    WaitForSingleObject(process.hProcess, 30000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    FILE* in = _wfopen(path.c_str(), L"r");
    if (!in) return;
    std::printf("the templates' windows by class, charged from each creation to the next:\n");
    char line[256];
    while (std::fgets(line, sizeof line, in)) std::fputs(line, stdout);
    std::fclose(in);
    DeleteFileW(path.c_str());
}

}  // namespace

int main() {
    struct Program {
        const wchar_t* file;
        bool waitForPicture;
        std::vector<double> times;
    };
    Program panel{L"quelvane.exe", true, {}};
    Program content{L"startup_content_floor.exe", false, {}};
    Program withCom{L"startup_templates_com_floor.exe", false, {}};
    Program templates{L"startup_templates_floor.exe", false, {}};
    Program plain{L"startup_floor.exe", false, {}};
    Program* const programs[] = {&panel, &content, &withCom, &templates, &plain};
    for (Program* program : programs) TimeStart(BenchFolder() + program->file, program->waitForPicture);  // Wine's DLLs into the cache
    for (int i = 0; i < kStarts; ++i)
        for (Program* program : programs) program->times.push_back(TimeStart(BenchFolder() + program->file, program->waitForPicture));
    const double panelMedian = Median(panel.times);
    const double contentMedian = Median(content.times);
    const double withComMedian = Median(withCom.times);
    const double templatesMedian = Median(templates.times);
    const double plainMedian = Median(plain.times);
    std::printf("panel, to the end of its first paint:        median %7.1f ms over %d starts\n", panelMedian, kStarts);
    std::printf("floor: templates, COM, their texts and items: median %7.1f ms\n", contentMedian);
    std::printf("the panel's templates, COM, no code:         median %7.1f ms\n", withComMedian);
    std::printf("the same templates without COM:              median %7.1f ms\n", templatesMedian);
    std::printf("plain floor: one dialog of the same size:    median %7.1f ms\n", plainMedian);
    std::printf("panel / floor                                %7.2f\n", panelMedian / contentMedian);
    std::printf("panel / templates with COM                   %7.2f\n", panelMedian / withComMedian);
    std::printf("panel / plain floor                          %7.2f\n", panelMedian / plainMedian);
    std::printf("floor / templates without COM                %7.2f\n", withComMedian / templatesMedian);
    PrintCreationTimes(BenchFolder() + templates.file);
    return 0;
}
