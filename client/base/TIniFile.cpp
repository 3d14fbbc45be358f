/*
 * Loads an INI file into an ordered list of sections, each an ordered list of lines, and writes it
 * back. A line keeps its raw text beside the parsed key and value: reads use the parsed pair,
 * saving joins the raw text, so code that changes an entry must update both. The constructor loads
 * the file and sets the state that decides whether UpdateFile may save. Lookups take the first
 * section and the first key that match, and WriteString follows the same rule, so it changes the
 * entry a read finds.
 */
#include "base/TIniFile.h"

#include "base/Ufichier.h"
#include "base/Utexte.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

namespace {

bool memeNom(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

// A line break inside a key or a value would split the entry and could forge other keys.
QString surUneLigne(QString texte)
{
    texte.replace(QLatin1Char('\r'), QLatin1Char(' '));
    texte.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return texte;
}

bool estUtf8(const QByteArray &octets)
{
    // Stateless makes a sequence cut off at the end of the data an error instead of a remainder
    // kept for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder works only when its result is converted to a QString, so this variable is needed
    // for hasError() to mean anything.
    const QString texte = utf8.decode(octets);
    return !utf8.hasError();
}

bool aDesOctetsHauts(const QByteArray &octets)
{
    // char may be signed, in which case a byte such as 0xE9 would compare as negative without the
    // cast.
    for (char c : octets)
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    return false;
}

} // namespace

QString TIniFile::DecodeTexte(const QByteArray &octets)
{
    // Files saved by a text editor may come back in UTF-8, with or without a byte-order mark.
    if (octets.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(octets.mid(3));
    // Plain ASCII reads the same either way, so only high bytes need the test. An "é" stored as C3
    // A9 is valid UTF-8; stored as E9 before an ASCII letter it is not, and the text is taken as
    // ANSI.
    if (aDesOctetsHauts(octets) && estUtf8(octets))
        return QString::fromUtf8(octets);
    return Uextensions::DeAnsi(octets);
}

QByteArray TIniFile::EncodeTexte(const QString &texte)
{
    return Uextensions::EnAnsi(texte);
}

TIniFile::TIniFile(const QString &chemin)
    : m_chemin(chemin)
{
    charge();
}

void TIniFile::charge()
{
    m_sections.clear();
    // This headerless section also guarantees that m_sections.back() exists for the first line
    // read.
    m_sections.push_back(Section{});  // lines before the first header
    m_modifie = false;

    QFileInfo info(m_chemin);
    if (!info.exists()) {
        m_etat = Etat::Absent;
        return;
    }
    QFile f(m_chemin);
    // On failure the sections stay empty, so reads give their defaults, and the state blocks a
    // later save.
    if (!info.isFile() || info.size() > TailleMax || !f.open(QIODevice::ReadOnly)) {
        m_etat = Etat::Echec;
        return;
    }
    const QByteArray octets = f.readAll();
    // A NUL byte never occurs in these text files: the file was cut or overwritten.
    if (f.error() != QFileDevice::NoError || octets.contains('\0')) {
        m_etat = Etat::Echec;
        return;
    }

    const QString texte = DecodeTexte(octets);
    // CR LF, LF and a bare CR all end a line: a CR must never stay inside a value.
    static const QRegularExpression finDeLigne(QStringLiteral("\r\n|\r|\n"));
    const QStringList lignes = texte.split(finDeLigne);
    for (qsizetype i = 0; i < lignes.size(); ++i) {
        const QString &brut = lignes[i];
        // "a=1" with its line break splits into "a=1" and an empty string; keeping the latter
        // would add a blank line at each save.
        if (i == lignes.size() - 1 && brut.isEmpty())
            break;  // the final line break
        const QString net = brut.trimmed();
        if (net.startsWith(QLatin1Char('['))) {
            qsizetype fin = net.indexOf(QLatin1Char(']'));
            Section s;
            // For "[Skins]" fin is 6 and mid(1, 5) gives "Skins". Without a closing bracket, the
            // rest of the line is the name.
            s.nom = net.mid(1, fin < 0 ? -1 : fin - 1).trimmed();
            s.enTete = true;
            s.lignes.push_back(Ligne{brut, {}, {}});
            m_sections.push_back(std::move(s));
            continue;
        }
        Ligne l{brut, {}, {}};
        const qsizetype egal = brut.indexOf(QLatin1Char('='));
        // A line that starts with '=' has no key and is kept as raw text only.
        if (egal > 0) {
            l.cle = brut.left(egal).trimmed();
            l.valeur = brut.mid(egal + 1).trimmed();
        }
        m_sections.back().lignes.push_back(std::move(l));
    }
    m_etat = Etat::Lu;
}

const TIniFile::Section *TIniFile::trouveSection(const QString &section) const
{
    for (const Section &s : m_sections)
        if (s.enTete && memeNom(s.nom, section))
            return &s;
    return nullptr;
}

TIniFile::Section *TIniFile::trouveSection(const QString &section)
{
    // The cast is legitimate because this overload runs only on a non-const object.
    return const_cast<Section *>(std::as_const(*this).trouveSection(section));
}

const TIniFile::Ligne *TIniFile::trouveLigne(const Section &s, const QString &cle)
{
    // Headers, comments and blank lines have an empty key; without the first test, a lookup of an
    // empty key would match them.
    for (const Ligne &l : s.lignes)
        if (!l.cle.isEmpty() && memeNom(l.cle, cle))
            return &l;
    return nullptr;
}

QString TIniFile::ReadString(const QString &section, const QString &cle, const QString &defaut) const
{
    const Section *s = trouveSection(section);
    const Ligne *l = s ? trouveLigne(*s, cle) : nullptr;
    if (!l)
        return defaut;
    // Quotes around a whole value are not part of it.
    const QString &v = l->valeur;
    // The size test keeps a value made of a single quote character from counting as both its
    // opening and closing quote.
    if (v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\''))
        && v.back() == v.front())
        return v.mid(1, v.size() - 2);
    return v;
}

int TIniFile::ReadInteger(const QString &section, const QString &cle, int defaut) const
{
    const QString v = ReadString(section, cle, QString()).trimmed();
    if (v.isEmpty())
        return defaut;
    bool ok = false;
    qlonglong n = 0;
    QString chiffres = v;
    bool negatif = false;
    if (chiffres.startsWith(QLatin1Char('-'))) {
        negatif = true;
        chiffres.remove(0, 1);
    } else if (chiffres.startsWith(QLatin1Char('+'))) {
        chiffres.remove(0, 1);
    }
    bool hexa = false;
    if (chiffres.startsWith(QLatin1Char('$'))) {
        hexa = true;
        n = chiffres.mid(1).toLongLong(&ok, 16);
    } else if (chiffres.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        hexa = true;
        n = chiffres.mid(2).toLongLong(&ok, 16);
    } else if (!chiffres.isEmpty() && chiffres.front().isDigit()) {
        n = chiffres.toLongLong(&ok, 10);
    }
    // Trailing characters make the conversion fail, so "12abc" gives the default, as does a text
    // that starts with a letter.
    if (!ok)
        return defaut;
    // Hexadecimal spells the 32 bits (so $FFFFFFFF is -1); decimal must fit a signed integer.
    if (hexa) {
        // $FFFFFFFE is 4294967294 and becomes -2; a value that needs more than 32 bits gives the
        // default.
        if (n > 0xFFFFFFFFLL)
            return defaut;
        n = static_cast<qint32>(static_cast<quint32>(n));
    }
    if (negatif)
        n = -n;
    // The test comes after the sign, so -2147483648 is accepted while 2147483648 gives the
    // default.
    if (n < INT32_MIN || n > INT32_MAX)
        return defaut;
    return static_cast<int>(n);
}

bool TIniFile::SectionExists(const QString &section) const
{
    return trouveSection(section) != nullptr;
}

bool TIniFile::ValueExists(const QString &section, const QString &cle) const
{
    const Section *s = trouveSection(section);
    return s && trouveLigne(*s, cle);
}

QStringList TIniFile::ReadSections() const
{
    QStringList noms;
    // Headers that differ only in case are listed once, in the spelling met first.
    for (const Section &s : m_sections)
        if (s.enTete && !noms.contains(s.nom, Qt::CaseInsensitive))
            noms << s.nom;
    return noms;
}

QStringList TIniFile::ReadSection(const QString &section) const
{
    QStringList cles;
    if (const Section *s = trouveSection(section))
        for (const Ligne &l : s->lignes)
            if (!l.cle.isEmpty() && !cles.contains(l.cle, Qt::CaseInsensitive))
                cles << l.cle;
    return cles;
}

void TIniFile::WriteString(const QString &section, const QString &cle, const QString &valeur)
{
    const QString v = surUneLigne(valeur);
    Section *s = trouveSection(section);
    if (!s) {
        Section nouvelle;
        nouvelle.nom = surUneLigne(section).trimmed();
        nouvelle.enTete = true;
        nouvelle.lignes.push_back(Ligne{QLatin1Char('[') + nouvelle.nom + QLatin1Char(']'), {}, {}});
        m_sections.push_back(std::move(nouvelle));
        // Taken after the push_back, which may move the whole vector.
        s = &m_sections.back();
    }
    for (Ligne &l : s->lignes) {
        if (!l.cle.isEmpty() && memeNom(l.cle, cle)) {
            // An unchanged value leaves the raw line alone, with its spacing around '=', and does
            // not mark the file as modified.
            if (l.valeur != v) {
                l.valeur = v;
                l.brut = l.cle + QLatin1Char('=') + v;
                m_modifie = true;
            }
            return;
        }
    }
    // A new key goes after the section's last entry, before its trailing blank lines.
    auto pos = s->lignes.end();
    while (pos != s->lignes.begin() + 1 && std::prev(pos)->brut.trimmed().isEmpty())
        --pos;
    const QString k = surUneLigne(cle).trimmed();
    s->lignes.insert(pos, Ligne{k + QLatin1Char('=') + v, k, v});
    m_modifie = true;
}

void TIniFile::WriteInteger(const QString &section, const QString &cle, int valeur)
{
    WriteString(section, cle, QString::number(valeur));
}

void TIniFile::DeleteKey(const QString &section, const QString &cle)
{
    Section *s = trouveSection(section);
    if (!s)
        return;
    for (auto it = s->lignes.begin(); it != s->lignes.end(); ++it) {
        if (!it->cle.isEmpty() && memeNom(it->cle, cle)) {
            s->lignes.erase(it);
            m_modifie = true;
            // The erase invalidates the loop's iterators, so the search ends here.
            return;
        }
    }
}

void TIniFile::EraseSection(const QString &section)
{
    for (auto it = m_sections.begin(); it != m_sections.end();) {
        if (it->enTete && memeNom(it->nom, section)) {
            // Unlike the lookups, this takes out every section of that name, along with its
            // comments.
            it = m_sections.erase(it);
            m_modifie = true;
        } else {
            ++it;
        }
    }
}

bool TIniFile::UpdateFile(Uextensions::Prevenir prevenir)
{
    // Saving now would replace the damaged file with the little that is in memory.
    if (m_etat == Etat::Echec)
        return false;
    QString texte;
    for (const Section &s : m_sections)
        for (const Ligne &l : s.lignes)
            texte += l.brut + QLatin1String("\r\n");

    QDir().mkpath(QFileInfo(m_chemin).absolutePath());
    if (!Uextensions::SauveFichier(m_chemin, EncodeTexte(texte), prevenir))
        return false;
    // A file that was absent now exists. On failure, m_modifie keeps its value, so the change
    // still shows as unsaved.
    m_etat = Etat::Lu;
    m_modifie = false;
    return true;
}
