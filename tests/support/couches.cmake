# The program's layers, bottom up: base/ < game/ < net/ < players/ < lobby/ < app/. A file
# includes only its own folder and the folders below it; base/ includes none of the others.
# The tests follow the same order: a file of tests/<folder>/ includes only the program's folders
# up to its own, the test headers of those folders, and the shared helpers of tests/support/ that
# stand no higher; a helper stands at the highest layer it includes. The engine's tests
# (tests/engine/) include none of the program's folders.
# Run by ctest: cmake -DCLIENT=<client folder> -DTESTS=<tests folder> -P couches.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT CLIENT OR NOT TESTS)
  message(FATAL_ERROR "CLIENT (the program's source folder) or TESTS (the tests' folder) is not set")
endif()

# The folders bottom up; each may include only itself and those before it.
set(couches base game net players lobby app)

# The helpers that include a layer only up to the test program's own (VELMORIN_COUCHE_TESTEE,
# VELMORIN_TESTS_SANS_MODELE), so that every program may use them.
set(aides_de_toutes_couches ResetCouches.h qt_test_main.cpp)

set(fautes "")

# The quoted includes of a file.
function(inclusions fichier sortie)
  file(STRINGS ${fichier} lignes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  set(${sortie} "${lignes}" PARENT_SCOPE)
endfunction()

# The layer an include stands at: "game/Uia.h" that of game/, a test header ("ModeleTest.h") that
# of the test folder holding it or the one its helper stands at; -1 when it names neither.
function(rang_inclus ligne sortie)
  set(rang -1)
  if(ligne MATCHES "\"([a-z]+)/")
    list(FIND couches ${CMAKE_MATCH_1} rang)
  elseif(ligne MATCHES "\"([^\"/]+)\"")
    if(DEFINED "entete_${CMAKE_MATCH_1}")
      set(rang ${entete_${CMAKE_MATCH_1}})
    endif()
  endif()
  set(${sortie} ${rang} PARENT_SCOPE)
endfunction()

# A file of root/… that includes a layer above its own: "tests/game/x.cpp: #include "net/y.h" (net)".
macro(faute racine fichier ligne inclus)
  file(RELATIVE_PATH nom ${racine} ${fichier})
  string(STRIP "${ligne}" texte)
  list(GET couches ${inclus} haut)
  list(APPEND fautes "${nom}: ${texte} (${haut})")
endmacro()

# ---- The program ----
foreach(dossier ${couches})
  list(FIND couches ${dossier} rang)
  file(GLOB_RECURSE fichiers ${CLIENT}/${dossier}/*.h ${CLIENT}/${dossier}/*.cpp)
  if(NOT fichiers)
    list(APPEND fautes "${dossier}/: no source file found")
  endif()
  foreach(fichier ${fichiers})
    inclusions(${fichier} lignes)
    foreach(ligne ${lignes})
      rang_inclus("${ligne}" inclus)
      if(inclus GREATER rang)
        faute(${CLIENT} ${fichier} "${ligne}" ${inclus})
      endif()
    endforeach()
  endforeach()
endforeach()

# ---- The tests ----
# The test headers of each layer's folder stand at that layer.
foreach(dossier ${couches})
  list(FIND couches ${dossier} rang)
  file(GLOB_RECURSE entetes ${TESTS}/${dossier}/*.h)
  foreach(entete ${entetes})
    get_filename_component(nom ${entete} NAME)
    set("entete_${nom}" ${rang})
  endforeach()
endforeach()

# The shared helpers stand at the highest layer they include, through one another as well: start
# them at base/ and raise them until none moves.
file(GLOB aides ${TESTS}/support/*.h ${TESTS}/support/*.cpp)
if(NOT aides)
  list(APPEND fautes "tests/support/: no helper found")
endif()
foreach(aide ${aides})
  get_filename_component(nom ${aide} NAME)
  set("entete_${nom}" 0)
endforeach()
set(change TRUE)
while(change)
  set(change FALSE)
  foreach(aide ${aides})
    get_filename_component(nom ${aide} NAME)
    if(nom IN_LIST aides_de_toutes_couches)
      continue()
    endif()
    inclusions(${aide} lignes)
    foreach(ligne ${lignes})
      rang_inclus("${ligne}" inclus)
      if(inclus GREATER ${entete_${nom}})
        set("entete_${nom}" ${inclus})
        set(change TRUE)
      endif()
    endforeach()
  endforeach()
endwhile()

foreach(dossier ${couches})
  list(FIND couches ${dossier} rang)
  file(GLOB_RECURSE fichiers ${TESTS}/${dossier}/*.h ${TESTS}/${dossier}/*.cpp ${TESTS}/${dossier}/*.c)
  if(NOT fichiers)
    list(APPEND fautes "tests/${dossier}/: no test file found")
  endif()
  foreach(fichier ${fichiers})
    inclusions(${fichier} lignes)
    foreach(ligne ${lignes})
      rang_inclus("${ligne}" inclus)
      if(inclus GREATER rang)
        faute(${TESTS}/.. ${fichier} "${ligne}" ${inclus})
      endif()
    endforeach()
  endforeach()
endforeach()

# The engine stands apart from the program.
file(GLOB_RECURSE fichiers ${TESTS}/engine/*.h ${TESTS}/engine/*.cpp)
foreach(fichier ${fichiers})
  inclusions(${fichier} lignes)
  foreach(ligne ${lignes})
    rang_inclus("${ligne}" inclus)
    if(ligne MATCHES "\"([a-z]+)/" AND inclus GREATER_EQUAL 0)
      faute(${TESTS}/.. ${fichier} "${ligne}" ${inclus})
    endif()
  endforeach()
endforeach()

if(fautes)
  list(JOIN fautes "\n  " texte)
  message(FATAL_ERROR "Includes against the program's layers:\n  ${texte}")
endif()
message(STATUS "The program's layers hold, in its tests too")
