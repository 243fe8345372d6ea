#include "UnSegredo.h"

namespace TSegredo {

namespace {
template <typename Unidade, typename Texto>
void apagarTexto(Texto &texto)
{
    if (!texto.isDetached()) {
        texto.clear();
        return;
    }
    // volatile, so that the compiler cannot drop stores to a buffer it sees as about to die
    volatile Unidade *p = reinterpret_cast<Unidade *>(texto.data());
    for (qsizetype i = 0; i < texto.size(); ++i)
        p[i] = 0;
    // emptied, not freed: the zeroed buffer stays with the string until it is destroyed
    texto.truncate(0);
}
} // namespace

void apagar(QString &texto) { apagarTexto<char16_t>(texto); }

void apagar(QByteArray &bytes) { apagarTexto<char>(bytes); }

} // namespace TSegredo
