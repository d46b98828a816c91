PROCEDURE LAB_Save_ResultNormalRange(
    :RequestNum, :Patient, :Control, :Activity, :INR, :Report, :Direct, :Indirect, :Bleeding, :Clotting, :Panel,
    :TUptake, :T3, :T4, :FTI, :PBI, :TSH, :FT4, :LH, :FSH, :Prolactin, :TotalPSA, :FreePSA
);

EXEC Store_Header SELECT :RequestNum, NULL, NULL, NULL, NULL, NULL, NULL;

REPLACE INTO tbLabResultNormalRange
VALUES (:RequestNum, :Patient, :Control, :Activity, :INR, :Report, :Direct, :Indirect, :Bleeding, :Clotting, :Panel,
        :TUptake, :T3, :T4, :FTI, :PBI, :TSH, :FT4, :LH, :FSH, :Prolactin, :TotalPSA, :FreePSA);
