#pragma once
// What the rules of a program's header need of the program editor. The editor implements it
// and plugs itself into the browse screen (TF_ProgramacaoOrdemProducao::headerEditor); until
// then the screen works without one and the rules that concern the editor are skipped.
#include <QString>

namespace pcp {

class ProgramHeaderEditor {
public:
    virtual ~ProgramHeaderEditor() = default;
    // Whether the editor is on screen: the family is demanded only there.
    virtual bool isShowing() const = 0;
    // The program's situation, handed over on every save (situacao_atual).
    virtual void setSituacaoAtual(const QString& situacao) = 0;
    // The operation choice (cxDBRadioGroup1): on after a new row, off after a save.
    virtual void setOperacaoEnabled(bool on) = 0;
    // The line field (DBEdit6) and its search button (b_linha): locked while a row is altered.
    virtual void setLinhaLocked(bool locked) = 0;
};

} // namespace pcp
