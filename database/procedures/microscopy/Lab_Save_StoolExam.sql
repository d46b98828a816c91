-- The window reads its release time back from the LRA time.
PROCEDURE Lab_Save_StoolExam(
    :Mode, :RequestNum, :Submitted, :Finished, :AccessionNum, :Color, :Consistency, :Blood, :Mucus, :Parasites,
    :OccultBlood, :RBC, :WBC, :Ova, :Others
);

EXEC Store_Header SELECT :RequestNum, :AccessionNum, :Submitted, :Finished, :Finished, NULL, NULL;

REPLACE INTO tbLabResultHcodes (
    RequestNum, result20,
    result1, result2, result3, result4, result5, result6, result7, result8, result9
) VALUES (
    :RequestNum, :Others,
    :Color, :Consistency, :Blood, :Mucus, :Parasites, :OccultBlood, :RBC, :WBC, :Ova
);
