#pragma once
// The table record as it travels: the table-info payload that the host builds from MaTable and
// sends inside the join reply (0x02), the update (0x08) and the probe reply (0x14), its readers,
// and the preparation of MaTable for a table this program opens. Headless: QtCore only.

#include "game/UreseauTable.h"
#include "net/UreseauProtocole.h"

#include <QByteArray>
#include <QList>

#include <cstdint>
#include <functional>
#include <optional>

namespace Ureseau {

// The payload built from MaTable. The table password never travels: field 22 is always empty,
// and the password stays in the host's memory (readers accept an empty field).
QByteArray InfosTable();
QByteArray InfosTable(const table &t);

// What the payload's kind letter says of the table.
struct TGenreTable {
    bool tournoi = false;        // "t"
    bool tournoiJava = false;    // "j"
    bool live = false;           // "l" (in the join reply only)
};

// Reads a payload into `t`, from the reader's position on. The join reply reads every field
// (and a thirtieth one, whether tricks and hands may be reviewed); an update stops after field
// 24, so the guest keeps what the join reply gave for the fields after it. A payload whose player
// count is not 3 to 5 changes nothing and answers nullopt.
enum class LecturePayload { Reponse, MiseAJour };
std::optional<TGenreTable> LitInfosTable(TLecteur &l, table &t, LecturePayload mode);

// The index, among the payload's parts (split at 0xFD), of field 22 (the password); -1 when the
// payload is too short. Used to mask the field in the debug log.
int PartMotDePasse(const QList<QByteArray> &parts);

// Sends 0x08 with the payload to every seated guest and spectator but the slot `sauf` (255
// none); a dead connection only misses it.
void EnvoieInfosTable(std::uint8_t sauf);

// Prepares MaTable for a table this program hosts (the caller has set nombre, commentaire, port
// and, from the creation window, the entry mode, password and server flags), then shows the
// your-table window.
void InitCreationTable();

} // namespace Ureseau
