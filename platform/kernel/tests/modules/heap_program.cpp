// A program for the kernel's heap tests: it allocates in every form the C
// runtime offers. Its command line picks what it does:
//   pairs    allocates and frees in every form, and frees a block the host's
//            C++ library made for it; returns how many checks failed
//   hold     allocates in every form, on its main thread and on a worker,
//            and keeps it (in a chain its static destructor walks and frees,
//            and in blocks nothing frees), then sleeps until it is ended
//   leave    the same, but returns at once
//   library  copies a text in ktlib.dll, unloads the library, then reads and
//            frees the copy; returns how many checks failed
#include <windows.h>

#include <errno.h>
#include <malloc.h>
#include <stdlib.h>
#include <string.h>

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <system_error>
#include <vector>

namespace {

struct Link {
    Link* next = nullptr;
    std::u16string text;
};

// Walks and frees its links when the module unloads: the heap must still
// hold them then.
struct Chain {
    Link* first = nullptr;
    ~Chain() {
        while (first) {
            Link* next = first->next;
            delete first;
            first = next;
        }
    }
};

Chain chain;

int failures = 0;

void Check(bool holds) {
    failures += holds ? 0 : 1;
}

bool Aligned(const void* block, size_t alignment) {
    return reinterpret_cast<uintptr_t>(block) % alignment == 0;
}

struct alignas(256) Wide {
    char bytes[256];
};

// Blocks of every form, for a program to keep or to drop.
struct Blocks {
    std::unique_ptr<int> object = std::make_unique<int>(7);
    std::unique_ptr<int[]> array = std::make_unique<int[]>(100);
    std::unique_ptr<Wide> wide = std::make_unique<Wide>();
    std::unique_ptr<Wide[]> wides = std::make_unique<Wide[]>(3);
    std::vector<std::u16string> texts{u"a text longer than the string keeps inline",
                                      u"another text longer than that"};
    void* plain = malloc(1000);
    void* zeroed = calloc(10, 100);
    void* grown = realloc(malloc(10), 5000);
    void* aligned = aligned_alloc(4096, 4096);
    void* oldAligned = memalign(128, 300);
    void* posix = nullptr;
    char* copy = strdup("a copy of a text");
    char* part = strndup("a part of a text", 6);
    int* nothrow = new (std::nothrow) int(3);

    Blocks() { Check(posix_memalign(&posix, 64, 200) == 0); }
};

void Link100() {
    for (int i = 0; i < 100; ++i) {
        chain.first = new Link{chain.first, u"a link of the chain, long enough to be a block"};
    }
}

void Pairs() {
    {
        Blocks blocks;
        Check(Aligned(blocks.wide.get(), 256) && Aligned(blocks.wides.get(), 256));
        Check(Aligned(blocks.aligned, 4096) && Aligned(blocks.oldAligned, 128) &&
              Aligned(blocks.posix, 64));
        const auto* zeroed = static_cast<const unsigned char*>(blocks.zeroed);
        bool allZero = true;
        for (int i = 0; i < 1000; ++i) {
            allZero = allZero && zeroed[i] == 0;
        }
        Check(allZero);
        Check(strcmp(blocks.copy, "a copy of a text") == 0 && strcmp(blocks.part, "a part") == 0);
        for (void* block : {blocks.plain, blocks.zeroed, blocks.grown, blocks.aligned,
                            blocks.oldAligned, blocks.posix}) {
            free(block);
        }
        free(blocks.copy);
        free(blocks.part);
        delete blocks.nothrow;
    }
    // realloc keeps the content as the block moves, and a zero size frees.
    auto* grown = static_cast<char*>(malloc(4));
    memcpy(grown, "abc", 4);
    for (size_t size = 8; size <= 1 << 16; size *= 4) {
        grown = static_cast<char*>(realloc(grown, size));
        Check(grown && strcmp(grown, "abc") == 0);
    }
    Check(realloc(grown, 0) == nullptr);
    free(realloc(nullptr, 10));
    // What the C functions refuse.
    void* refused = nullptr;
    Check(posix_memalign(&refused, 3, 10) == EINVAL && refused == nullptr);
    volatile size_t huge = SIZE_MAX / 2;
    errno = 0;
    Check(calloc(huge, 4) == nullptr && errno == ENOMEM);
    Check(reallocarray(nullptr, huge, 4) == nullptr);
    // The host's C++ library makes this text; the program frees it.
    std::string message = std::generic_category().message(EAGAIN);
    Check(message.size() > 15);
    message += " and more, to move it to a block of the program's";
}

// Blocks no code of the program frees.
Blocks* keptByMain = nullptr;
Blocks* keptByWorker = nullptr;

DWORD WINAPI HoldingWorker(LPVOID) {
    keptByWorker = new Blocks;
    Sleep(INFINITE);
    return 0;
}

void Keep() {
    Link100();
    keptByMain = new Blocks;
    CloseHandle(CreateThread(nullptr, 0, HoldingWorker, nullptr, 0, nullptr));
    // Until the worker has made its blocks.
    Sleep(10);
}

int Library() {
    HINSTANCE library = LoadLibraryW(u"ktlib.dll");
    auto duplicate =
        reinterpret_cast<char* (*)(const char*)>(GetProcAddress(library, u"Duplicate"));
    if (!duplicate) {
        return -1;
    }
    char* copy = duplicate("made by the library");
    FreeLibrary(library);
    Check(strcmp(copy, "made by the library") == 0);
    free(copy);
    return failures;
}

}  // namespace

extern "C" int WINAPI WinMain(HINSTANCE, HINSTANCE, LPWSTR lpCmdLine, int) {
    const std::u16string command = lpCmdLine;
    if (command == u"pairs") {
        Pairs();
        return failures;
    }
    if (command == u"hold" || command == u"leave") {
        Keep();
        if (command == u"hold") {
            Sleep(INFINITE);
        }
        return 0;
    }
    if (command == u"library") {
        return Library();
    }
    return -1;
}
