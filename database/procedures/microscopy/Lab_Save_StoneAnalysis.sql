PROCEDURE Lab_Save_StoneAnalysis(
    :Mode, :RequestNum, :Submitted, :LRATime, :AccessionNum, :AppearanceBefore, :AppearanceAfter, :Calcium, :Oxalate,
    :Ammonium, :Phosphate, :Magnesium, :UricAcid, :Cystine, :Size, :Remarks, :Method, :Finished
);

EXEC Store_Header SELECT :RequestNum, :AccessionNum, :Submitted, :LRATime, :Finished, :Method, :Remarks;

REPLACE INTO tbLabResultHcodes (
    RequestNum, result20,
    result1, result2, result3, result4, result5, result6, result7, result8, result9, result10
) VALUES (
    :RequestNum, :Remarks,
    :AppearanceBefore, :AppearanceAfter, :Calcium, :Oxalate, :Ammonium, :Phosphate, :Magnesium, :UricAcid, :Cystine,
    :Size
);
