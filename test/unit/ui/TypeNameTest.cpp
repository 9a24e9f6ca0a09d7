#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ios>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>
#include <typeinfo>
#include <vector>

#include "ui/TypeName.h"

namespace ui {
namespace {

class LocalFailure : public std::exception {};

struct Outer {
    struct Inner : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
};

// What the C++ run-time's own demangler makes of the name.
std::string Demangled(const char* mangled) {
    int status = 0;
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    EXPECT_EQ(status, 0) << mangled;
    std::string name = readable ? readable : "";
    std::free(readable);
    return name;
}

struct NameCase {
    const std::type_info* type;
    std::string readable;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.type->name(); }

class ReadableTypeNameTable : public testing::TestWithParam<NameCase> {};

TEST_P(ReadableTypeNameTable, WritesTheClassAsTheDemanglerDoes) {
    const char* mangled = GetParam().type->name();
    EXPECT_EQ(ReadableTypeName(mangled), GetParam().readable);
    EXPECT_EQ(ReadableTypeName(mangled), Demangled(mangled));
}

// The standard failures the run-time and the library raise, and classes of
// our own namespaces, of a class and of the anonymous namespace.
INSTANTIATE_TEST_SUITE_P(Classes, ReadableTypeNameTable,
                         testing::Values(NameCase{&typeid(std::bad_alloc), "std::bad_alloc"},
                                         NameCase{&typeid(std::bad_array_new_length), "std::bad_array_new_length"},
                                         NameCase{&typeid(std::length_error), "std::length_error"},
                                         NameCase{&typeid(std::out_of_range), "std::out_of_range"},
                                         NameCase{&typeid(std::logic_error), "std::logic_error"},
                                         NameCase{&typeid(std::bad_function_call), "std::bad_function_call"},
                                         NameCase{&typeid(std::bad_cast), "std::bad_cast"},
                                         NameCase{&typeid(std::system_error), "std::system_error"},
                                         NameCase{&typeid(std::ios_base::failure), "std::ios_base::failure[abi:cxx11]"},
                                         NameCase{&typeid(std::filesystem::filesystem_error),
                                                  "std::filesystem::__cxx11::filesystem_error"},
                                         NameCase{&typeid(LocalFailure), "ui::(anonymous namespace)::LocalFailure"},
                                         NameCase{&typeid(Outer::Inner), "ui::(anonymous namespace)::Outer::Inner"}));

// Names it does not read, returned as they are: a template's, a local class's,
// a truncated or malformed one.
TEST(ReadableTypeName, ReturnsOtherNamesAsTheyAre) {
    struct Local {};
    for (const char* mangled : {typeid(std::vector<int>).name(), typeid(Local).name(), "St9bad_allo", "N3fooE3bar",
                                "N3foo", "05bad", "B5cxx11", "St", "9bad_alloc3foo", ""})
        EXPECT_EQ(ReadableTypeName(mangled), mangled);
}

}  // namespace
}  // namespace ui
