PROCEDURE LAB_Save_ANAPanel(
    :RequestNum, :NSubstrate, :NResult, :NPattern, :NTiter, :DSubstrate, :DResult, :DTiter, :Sci70Result, :JO1Result,
    :SSAResult, :SSBResult, :SmResult, :RNPResult, :Others, :LEPrep
);

EXEC Store_Header SELECT :RequestNum, NULL, NULL, NULL, NULL, NULL, NULL;

REPLACE INTO tbLabResultANAPanel VALUES (
    :RequestNum, :NSubstrate, :NResult, :NPattern, :NTiter, :DSubstrate, :DResult, :DTiter, :Sci70Result, :JO1Result,
    :SSAResult, :SSBResult, :SmResult, :RNPResult, :Others, :LEPrep
);
