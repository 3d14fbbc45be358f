# Writes the help page of the licence: the template with the text of licence.txt, HTML-escaped,
# so that the page and the about box show one text.
#   cmake -DTEXTE=licence.txt -DMODELE=licence.html.in -DSORTIE=1022.html -P licence_html.cmake
file(READ ${TEXTE} LICENCE)
string(REPLACE "&" "&amp;" LICENCE "${LICENCE}")
string(REPLACE "<" "&lt;" LICENCE "${LICENCE}")
string(REPLACE ">" "&gt;" LICENCE "${LICENCE}")
configure_file(${MODELE} ${SORTIE} @ONLY)
