-- N is the antibody to nuclear antigen, D the antibody to double-stranded DNA.
CREATE TABLE tbLabResultANAPanel (
    RequestNum TEXT COLLATE NOCASE PRIMARY KEY REFERENCES tbLabLogbook,
    NSubstrate TEXT, NResult TEXT, NPattern TEXT, NTiter TEXT, DSubstrate TEXT, DResult TEXT, DTiter TEXT,
    Sci70Result TEXT, JO1Result TEXT, SSAResult TEXT, SSBResult TEXT, SmResult TEXT, RNPResult TEXT,
    Others TEXT, LEPrep TEXT
);
