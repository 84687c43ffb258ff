<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>ScreenStub</name>
    <message>
        <source>Programação da produção</source>
        <translation>Production programming</translation>
    </message>
    <message>
        <source>Fechar programação</source>
        <translation type="unfinished">Close programming</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation></translation>
    </message>
</context>
</TS>
