#include "data/Prozessschutz.h"

#include <sys/prctl.h>
#include <sys/resource.h>

#include <cstdlib>
#include <cstring>

extern char** environ;

namespace db {

namespace {

constexpr char Variable[] = "MIXOTHEK_DATENBANKPASSWORT";

std::optional<QString>& gehalten() {
    static std::optional<QString> kennwort;
    return kennwort;
}

}  // namespace

void Ueberschreiben(QString& text) {
    if (text.isDetached() && !text.isEmpty())
        explicit_bzero(text.data(), size_t(text.size()) * sizeof(QChar));
    text.clear();
}

void Ueberschreiben(QByteArray& bytes) {
    if (bytes.isDetached() && !bytes.isEmpty()) explicit_bzero(bytes.data(), size_t(bytes.size()));
    bytes.clear();
}

std::optional<QString> Umgebungskennwort() {
    // getenv gives the first entry of the name; every entry of it is overwritten, since unsetenv
    // only takes them out of the list and the initial block keeps their text.
    const char* wert = std::getenv(Variable);
    if (!wert) return gehalten();
    if (gehalten()) Ueberschreiben(*gehalten());
    // The environment's encoding here is UTF-8; fromLocal8Bit would decode through a copy of its own.
    gehalten() = QString::fromUtf8(wert);
    const size_t name = std::strlen(Variable);
    for (char** eintrag = environ; eintrag && *eintrag; ++eintrag)
        if (std::strncmp(*eintrag, Variable, name) == 0 && (*eintrag)[name] == '=')
            explicit_bzero(*eintrag + name + 1, std::strlen(*eintrag + name + 1));
    ::unsetenv(Variable);
    return gehalten();
}

void UmgebungskennwortVergessen() {
    if (gehalten()) Ueberschreiben(*gehalten());
    gehalten().reset();
}

void ProzessSchuetzen() {
    // Lowering both limits cannot fail, and the hard one keeps a library from raising it again.
    const rlimit keinAbbild{0, 0};
    ::setrlimit(RLIMIT_CORE, &keinAbbild);
    ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
    Umgebungskennwort();
}

}  // namespace db
