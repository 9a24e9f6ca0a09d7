#pragma once
// The readable name of a class from the name the Itanium C++ ABI gives it, which
// typeid(...).name() returns under GCC and Clang: "St9bad_alloc" is
// "std::bad_alloc". The start-up box names a standard failure's type with it.
#include <string>
#include <string_view>

namespace ui {

// A class of a namespace or of a class, with its ABI tags and the anonymous
// namespace, is written as the C++ run-time's demangler writes it
// ("std::ios_base::failure[abi:cxx11]", "(anonymous namespace)::Local"). Any
// other name (a template's, a local class's, one with substitutions) is
// returned as it is, as the demangler's callers do with a name it cannot read.
std::string ReadableTypeName(std::string_view mangled);

}  // namespace ui
