// INI files with the semantics the game's files were written for (tarot.ini, themes, sound
// themes, places.ini, the registry stand-in): sections and keys match without regard to case,
// the first '=' splits a line, unknown sections, keys, comments and odd lines are kept as they
// are, and keys such as "Trèfle" or "Prénom" are stored exactly as written. The text is
// Windows-1252 on disk. QSettings escapes and reorders keys, so it does not fit.
//
// The whole file is read into memory at construction; writes change the memory only and
// UpdateFile() saves atomically. A file that could not be read is never overwritten.
#pragma once

#include "base/Ufichier.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

class TIniFile {
public:
    enum class Etat {
        Absent,  // no file: every read gives its default, a save creates it
        Lu,      // read successfully
        Echec,   // present but unreadable or damaged: saving is refused
    };

    explicit TIniFile(const QString &chemin);

    Etat etat() const { return m_etat; }
    bool modifie() const { return m_modifie; }

    QString ReadString(const QString &section, const QString &cle, const QString &defaut) const;
    // Decimal, or hexadecimal with "$" or "0x"; the default for anything else.
    int ReadInteger(const QString &section, const QString &cle, int defaut) const;
    bool SectionExists(const QString &section) const;
    bool ValueExists(const QString &section, const QString &cle) const;
    QStringList ReadSections() const;
    QStringList ReadSection(const QString &section) const;  // its keys, in file order

    void WriteString(const QString &section, const QString &cle, const QString &valeur);
    void WriteInteger(const QString &section, const QString &cle, int valeur);
    void DeleteKey(const QString &section, const QString &cle);
    void EraseSection(const QString &section);

    // Saved through Uextensions::SauveFichier (the old file survives any failure, the player is
    // told). False when the load had failed or the save did not complete.
    // Prevenir::Non: the caller tells the player of a failure itself.
    bool UpdateFile(Uextensions::Prevenir prevenir = Uextensions::Prevenir::Oui);

    // Byte forms, shared with the other readers of 8-bit text files.
    static QString DecodeTexte(const QByteArray &octets);
    static QByteArray EncodeTexte(const QString &texte);

    // Files above this size are treated as damaged.
    static constexpr qint64 TailleMax = 4 * 1024 * 1024;

private:
    struct Ligne {
        QString brut;   // the line as read (kept for lines that are not entries)
        QString cle;    // empty for a line that is not an entry
        QString valeur;
    };
    struct Section {
        QString nom;    // empty for lines before the first section header
        bool enTete = false;
        std::vector<Ligne> lignes;
    };

    void charge();
    const Section *trouveSection(const QString &section) const;
    Section *trouveSection(const QString &section);
    static const Ligne *trouveLigne(const Section &s, const QString &cle);

    QString m_chemin;
    Etat m_etat = Etat::Absent;
    bool m_modifie = false;
    std::vector<Section> m_sections;
};
