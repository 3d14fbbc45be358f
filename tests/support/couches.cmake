# The program's layers, bottom up: game/ -> players/, net/, lobby/ -> app/. A file of game/
# includes nothing of the other folders of the program, and no folder below app/ includes app/.
# Run by ctest: cmake -DCLIENT=<client folder> -P couches.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT CLIENT)
  message(FATAL_ERROR "CLIENT (the program's source folder) is not set")
endif()

# folder -> the program's folders its files may not include
set(interdits_game players app net lobby)
set(interdits_players app)
set(interdits_net app)
set(interdits_lobby app)

set(fautes "")
foreach(dossier game players net lobby)
  file(GLOB_RECURSE fichiers ${CLIENT}/${dossier}/*.h ${CLIENT}/${dossier}/*.cpp)
  if(NOT fichiers)
    list(APPEND fautes "${dossier}/: no source file found")
  endif()
  foreach(fichier ${fichiers})
    file(STRINGS ${fichier} lignes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(ligne ${lignes})
      string(REGEX MATCH "\"([a-z]+)/" inclus "${ligne}")
      if(NOT inclus)
        continue()
      endif()
      set(cible ${CMAKE_MATCH_1})
      if(cible IN_LIST interdits_${dossier})
        file(RELATIVE_PATH nom ${CLIENT} ${fichier})
        string(STRIP "${ligne}" ligne)
        list(APPEND fautes "${nom}: ${ligne}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(fautes)
  list(JOIN fautes "\n  " texte)
  message(FATAL_ERROR "Includes against the program's layers:\n  ${texte}")
endif()
message(STATUS "The program's layers hold")
