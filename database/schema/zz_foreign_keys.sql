-- Foreign keys between schemas, after every schema file has run (so the order of the files
-- never matters). Keys within one schema stay in that schema's file.
SET ROLE telva;

ALTER TABLE telva.usuario_empresa
    ADD CONSTRAINT fk_usuario_empresa_empresa FOREIGN KEY (codigo_empresa)
        REFERENCES telva_fis.empresa (codigo_empresa) ON DELETE CASCADE;

ALTER TABLE telva_ven.layout_exp
    ADD CONSTRAINT fk_layout_exp_empresa FOREIGN KEY (codigo_empresa)
        REFERENCES telva_fis.empresa (codigo_empresa);

RESET ROLE;
