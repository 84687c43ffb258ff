<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>pcp::TF_ProgramacaoOrdemProducao</name>
    <message>
        <source>Programação de Produção</source>
        <translation>Production Programming</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>Server date/time is very different from the local computer.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
</context>
<context>
    <name>pcp::TF_Erro</name>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Erro desconhecido.</source>
        <translation>Unknown error.</translation>
    </message>
</context>
<context>
    <name>pcp::TF_PesquisaGlobal</name>
    <message>
        <source>Pesquisa</source>
        <translation>Search</translation>
    </message>
</context>
<context>
    <name>pcp::TF_PesquisaGlobal2</name>
    <message>
        <source>Pesquisa</source>
        <translation>Search</translation>
    </message>
</context>
<context>
    <name>pcp::TF_PesquisaGlobal5</name>
    <message>
        <source>Pesquisa</source>
        <translation>Search</translation>
    </message>
</context>
<context>
    <name>pcp::TF_PesquisaGlobal5Report</name>
    <message>
        <source>Pesquisa</source>
        <translation>Search</translation>
    </message>
</context>
</TS>
