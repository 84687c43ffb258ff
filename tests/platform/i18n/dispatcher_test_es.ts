<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>ScreenStub</name>
    <message>
        <source>Programação da produção</source>
        <translation>Programación de la producción</translation>
    </message>
    <message>
        <source>Ordem de produção</source>
        <translation>Orden de producción</translation>
    </message>
    <message>
        <source>Fechar programação</source>
        <translation>Cerrar programación</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
