PROCEDURE LAB_Save_ResultNormalRange(
    :RequestNum, :Patient, :Control, :Activity, :INR, :Report, :Direct, :Indirect, :Bleeding, :Clotting, :Panel,
    :TUptake, :T3, :T4, :FTI, :PBI, :TSH, :FT4, :LH, :FSH, :Prolactin, :TotalPSA, :FreePSA
);

-- The window sends its header only with the first save, and the finished time as the LRA time.
EXEC Store_Header SELECT RequestNum, NULL, NULL, NULL, ifnull(DateFinished, LRATime), NULL, NULL
FROM tbLabLogbook WHERE RequestNum = :RequestNum;

REPLACE INTO tbLabResultNormalRange
VALUES (:RequestNum, :Patient, :Control, :Activity, :INR, :Report, :Direct, :Indirect, :Bleeding, :Clotting, :Panel,
        :TUptake, :T3, :T4, :FTI, :PBI, :TSH, :FT4, :LH, :FSH, :Prolactin, :TotalPSA, :FreePSA);
