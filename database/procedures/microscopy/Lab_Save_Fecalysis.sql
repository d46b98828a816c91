PROCEDURE Lab_Save_Fecalysis(
    :Mode, :RequestNum, :Submitted, :LRATime, :AccessionNum, :Color, :Consistency, :pH, :OccultBlood, :WBC, :RBC,
    :Bacteria, :YeastCells, :Finding8, :Giardia, :Trichuris, :ColiCysts, :ColiTrophozoites, :Unused1, :Unused2,
    :ReportDate, :ReportTime, :Parasites, :Remarks, :ChemicalOthers, :MicroscopicOthers, :Unused3, :Finished,
    :HistolyticaCysts, :HistolyticaTrophozoites, :BlastocystisCysts, :BlastocystisTrophozoites, :Unused4
);

EXEC Store_Header SELECT :RequestNum, :AccessionNum, :Submitted, :LRATime, :Finished, NULL, :Remarks;

REPLACE INTO tbLabResultHcodes (
    RequestNum, result35, result36,
    result1, result2, result3, result4, result5, result6, result7, result8, result9, result10, result11, result12,
    result13,
    result18, result19, result20, result21,
    result22, result23, result24, result25
) VALUES (
    :RequestNum, :ReportDate, :ReportTime,
    :Color, :Consistency, :pH, :OccultBlood, :WBC, :RBC, :Bacteria, :YeastCells, :Finding8, :Giardia, :Trichuris,
    :ColiCysts, :ColiTrophozoites,
    :Parasites, :ChemicalOthers, :Remarks, :MicroscopicOthers,
    :HistolyticaCysts, :HistolyticaTrophozoites, :BlastocystisCysts, :BlastocystisTrophozoites
);
