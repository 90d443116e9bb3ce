# Writes a C++ file that gathers one function of every mode folder into one list, so that no
# list of modes is kept by hand:
#   quorvel_registry(<file> <type> <function> <gatherer> <header> <folders...>)
# defines quorvel::<gatherer>(), which calls quorvel::modes::<folder>::<function>() for each
# folder (each returns std::vector<<type>>, <type> being declared in <header>) and checks that
# each entry names the folder it comes from. The file is rewritten only when the folders change.
function(quorvel_registry file type function gatherer header)
  set(declarations "")
  set(calls "")
  foreach(folder ${ARGN})
    string(APPEND declarations
           "namespace quorvel::modes::${folder} {\nstd::vector<${type}> ${function}();\n}\n")
    string(APPEND calls "    Add(all, \"${folder}\", modes::${folder}::${function}());\n")
  endforeach()
  file(CONFIGURE OUTPUT ${file} CONTENT "// Made by the build from the folders of src/modes.
#include <stdexcept>
#include <string>
#include <vector>

#include \"${header}\"

${declarations}
namespace quorvel {
namespace {
void Add(std::vector<${type}>& all, const char* folder, std::vector<${type}> entries) {
    for (${type}& entry : entries) {
        if (entry.folder != folder)
            throw std::logic_error(\"src/modes/\" + std::string(folder) + \" registers an entry of folder \\\"\" + entry.folder + \"\\\"\");
        all.push_back(std::move(entry));
    }
}
}  // namespace

std::vector<${type}> ${gatherer}() {
    std::vector<${type}> all;
${calls}    return all;
}

}  // namespace quorvel
")
endfunction()
