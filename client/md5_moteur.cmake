# Writes the digest of the engine library built with the program into a header, so that the
# program trusts by default exactly the library it was built with.
file(MD5 "${LIBRAIRIE}" DIGEST)
set(CONTENU "#pragma once\n#define VELMORIN64_MD5 \"${DIGEST}\"\n")
if(EXISTS "${SORTIE}")
  file(READ "${SORTIE}" ANCIEN)
endif()
if(NOT "${ANCIEN}" STREQUAL "${CONTENU}")
  file(WRITE "${SORTIE}" "${CONTENU}")
endif()
