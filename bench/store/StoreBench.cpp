// Cost of the registry and the object store as programs use them: a value
// read, a durable value write (the whole hive rewritten and flushed), and the
// template file written and read back through the wide streams.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "registry/registry.h"
#include "store/object_store.h"
#include "wcrt.h"

namespace {

// A fresh host folder for one benchmark, removed afterwards.
class Folder {
  public:
    Folder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "store_bench_XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// The product key with its options, plus `extra` values to grow the hive.
HKEY ProductKey(device::Registry& registry, int extra) {
    HKEY key = nullptr;
    registry.CreateKey(HKEY_CURRENT_USER, u"Software\\Brightmoor\\InksealStd", &key, nullptr);
    const DWORD value = 3;
    for (const char16_t* name : {u"maxAttempts", u"timeLock", u"prompt", u"Accuracy"}) {
        registry.SetValue(key, name, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4);
    }
    for (int i = 0; i < extra; ++i) {
        WCHAR name[32];
        swprintf(name, u"filler%d", i);
        const std::u16string text(40, u'x');
        registry.SetValue(key, name, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>((text.size() + 1) * 2));
    }
    return key;
}

void BM_RegistryRead(benchmark::State& state) {
    Folder folder;
    device::Registry registry(folder.path() / "hive");
    HKEY key = ProductKey(registry, 0);
    for (auto _ : state) {
        DWORD size = 0;
        DWORD value = 0;
        registry.QueryValue(key, u"Accuracy", nullptr, nullptr, &size);
        registry.QueryValue(key, u"Accuracy", nullptr, reinterpret_cast<BYTE*>(&value), &size);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_RegistryRead);

void BM_RegistryOpenReadClose(benchmark::State& state) {
    Folder folder;
    device::Registry registry(folder.path() / "hive");
    registry.CloseKey(ProductKey(registry, 0));
    for (auto _ : state) {
        HKEY key = nullptr;
        DWORD value = 0;
        DWORD size = 4;
        registry.OpenKey(HKEY_CURRENT_USER, u"software\\brightmoor\\inksealstd", &key);
        registry.QueryValue(key, u"Accuracy", nullptr, reinterpret_cast<BYTE*>(&value), &size);
        registry.CloseKey(key);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_RegistryOpenReadClose);

// Argument: values added to the hive, to show how the write cost grows.
void BM_RegistryDurableWrite(benchmark::State& state) {
    Folder folder;
    device::Registry registry(folder.path() / "hive");
    HKEY key = ProductKey(registry, static_cast<int>(state.range(0)));
    DWORD value = 0;
    for (auto _ : state) {
        ++value;
        registry.SetValue(key, u"Accuracy", REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4);
    }
    // A label, not a counter: the CSV table of scripts/bench wants the same
    // columns in every row.
    state.SetLabel("hive of " + std::to_string(std::filesystem::file_size(folder.path() / "hive")) +
                   " bytes");
}
// Fixed counts: every write waits for the disk twice.
BENCHMARK(BM_RegistryDurableWrite)->Arg(0)->Arg(1000)->Iterations(100);

// Three samples of 1024 points written in the template's text format, then
// read back with fwscanf.
void BM_TemplateFileRoundTrip(benchmark::State& state) {
    Folder folder;
    device::ObjectStore store(folder.path());
    for (auto _ : state) {
        FILE* out = store.Open(u"\\Windows\\iseal.dat", u"w");
        for (int sample = 0; sample < 3; ++sample) {
            fwprintf(out, u"%d,%d,%d,%d,%d,%d%c", 1024, 57, 41, 803, 903, 2, u'\n');
            for (int i = 0; i < 1024; ++i) {
                fwprintf(out, u"(%d/%d/%d)", i % 97, -(i % 31), i * 10);
            }
            fwprintf(out, u"%c", u'\n');
        }
        fclose(out);

        FILE* in = store.Open(u"\\WINDOWS\\ISEAL.DAT", u"r+");
        int total = 0;
        for (int sample = 0; sample < 3; ++sample) {
            int h[6];
            WCHAR end;
            fwscanf(in, u"%d,%d,%d,%d,%d,%d%c", &h[0], &h[1], &h[2], &h[3], &h[4], &h[5], &end);
            for (int i = 0; i < h[0]; ++i) {
                int x, y, t;
                total += fwscanf(in, u"(%d/%d/%d)", &x, &y, &t);
            }
            fwscanf(in, u"%c", &end);
        }
        fclose(in);
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_TemplateFileRoundTrip)->Unit(benchmark::kMillisecond)->Iterations(100);

void BM_SkinSearch(benchmark::State& state) {
    Folder folder;
    device::ObjectStore store(folder.path());
    store.CreateFolder(u"\\Program Files\\Inkseal");
    store.CreateFolder(u"\\Program Files\\Inkseal\\skin");
    for (int i = 0; i < 20; ++i) {
        WCHAR path[MAX_PATH];
        swprintf(path, u"\\Program Files\\Inkseal\\skin\\skin%02d.bmp", i);
        fclose(store.Open(path, u"w"));
    }
    for (auto _ : state) {
        HANDLE handle = nullptr;
        WIN32_FIND_DATAW data;
        int count = 0;
        if (store.FindFirst(u"\\program files\\inkseal\\skin\\*.bmp", handle, data) ==
            ERROR_SUCCESS) {
            do {
                ++count;
            } while (store.FindNext(handle, data) == ERROR_SUCCESS);
            store.FindClose(handle);
        }
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_SkinSearch);

void BM_Swprintf(benchmark::State& state) {
    WCHAR buffer[MAX_PATH];
    for (auto _ : state) {
        benchmark::DoNotOptimize(swprintf(buffer, u"%s\\%s\\%s %02d:%02d %.3f",
                                          u"\\Program Files\\Inkseal", u"skin", u"default.bmp", 7,
                                          5, 3.14159));
    }
}
BENCHMARK(BM_Swprintf);

}  // namespace
