# Writes the ctest entries of one GoogleTest program, run after each build of the program: one
# entry per test suite, the suite's tests run in one process (a process per test costs more to
# start under the sanitizers than most tests take to run), and one entry per test for the long
# suites, which also start early so that they run side by side rather than last. The slow suites
# (LENTES, "Suite:cost") keep one entry each, of that cost, and the others none.
#
#   cmake -D PROGRAMME=<test program> -D NOM=<prefix of the entries> -D SORTIE=<file to write>
#         -D REPERTOIRE=<working directory> -D ENVIRONNEMENT=<VAR=value>
#         -D LONGUES=<suite,suite...> -D LENTES=<suite:cost,...> -P suites.cmake

cmake_minimum_required(VERSION 3.25)
string(REPLACE "," ";" LONGUES "${LONGUES}")
string(REPLACE "," ";" LENTES "${LENTES}")
foreach(l IN LISTS LENTES)
  string(REGEX MATCH "^(.*):([0-9]+)$" l "${l}")
  set("cout_${CMAKE_MATCH_1}" ${CMAKE_MATCH_2})
endforeach()

execute_process(COMMAND ${CMAKE_COMMAND} -E env ${ENVIRONNEMENT} ${PROGRAMME} --gtest_list_tests
  WORKING_DIRECTORY ${REPERTOIRE}
  OUTPUT_VARIABLE liste RESULT_VARIABLE resultat TIMEOUT 300)
if(NOT resultat EQUAL 0)
  message(FATAL_ERROR "${PROGRAMME} --gtest_list_tests: ${resultat}\n${liste}")
endif()

# The listing: "Suite." at the margin (with "  # TypeParam = ..." for typed suites), then
# "  Test" indented (with "  # GetParam() = ..." for value-parameterised ones).
# Only the names matter: brackets and semicolons of printed parameters must not upset the list.
string(REPLACE "[" "(" liste "${liste}")
string(REPLACE "]" ")" liste "${liste}")
string(REPLACE ";" "," liste "${liste}")
string(REPLACE "\n" ";" lignes "${liste}")
set(entrees "")
set(longues "")
set(suite "")
foreach(ligne IN LISTS lignes)
  if(ligne MATCHES "^([^ #][^ ]*)\\.( |$)")
    set(suite "${CMAKE_MATCH_1}")
    if(NOT suite IN_LIST LONGUES AND NOT suite MATCHES "^DISABLED_|/DISABLED_")
      list(APPEND entrees "${suite}")
    endif()
  elseif(suite IN_LIST LONGUES AND ligne MATCHES "^  ([^ #][^ ]*)")
    set(test "${CMAKE_MATCH_1}")
    if(NOT test MATCHES "^DISABLED_")
      list(APPEND longues "${suite}.${test}")
    endif()
  endif()
endforeach()

set(contenu "")
macro(entree nom filtre cout)
  string(APPEND contenu
    "add_test([=[${NOM}.${nom}]=] [=[${PROGRAMME}]=] [=[--gtest_filter=${filtre}]=])\n"
    "set_tests_properties([=[${NOM}.${nom}]=] PROPERTIES WORKING_DIRECTORY [=[${REPERTOIRE}]=] "
    "ENVIRONMENT [=[${ENVIRONNEMENT}]=] COST ${cout})\n")
endmacro()
foreach(t IN LISTS longues)
  entree("${t}" "${t}" 100)
endforeach()
foreach(s IN LISTS entrees)
  if(DEFINED "cout_${s}")
    entree("${s}" "${s}.*" "${cout_${s}}")
  else()
    entree("${s}" "${s}.*" 0)
  endif()
endforeach()
file(WRITE ${SORTIE} "${contenu}")
