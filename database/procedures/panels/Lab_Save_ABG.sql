PROCEDURE Lab_Save_ABG(
    :Mode, :RequestNum, :Submitted, :Finished, :AccessionNum, :BP, :HR, :PR, :Weight, :Temperature, :FiO2, :O2Flow,
    :Site, :pH, :pCO2, :pO2, :Bicarbonate, :BaseExcess, :O2Sat, :O2Content, :pHNormal, :pCO2Normal, :pO2Normal,
    :BicarbonateNormal, :BaseExcessNormal, :O2SatNormal, :O2ContentNormal, :Doctor, :Comments, :ReportDate DATETIME,
    :ReportTime DATETIME
);

-- The window reads the release back from the LRA time.
EXEC Store_Header SELECT :RequestNum, :AccessionNum, :Submitted, :Finished, :Finished, NULL, :Comments;
UPDATE tbLabLogbook SET ResultDate = date(:ReportDate) || ' ' || time(:ReportTime) WHERE RequestNum = :RequestNum;

REPLACE INTO tbLabResultHcodes (
    RequestNum, result20,
    result1, result2, result3, result4, result5, result6, result7, result8,
    result9, result10, result11, result12, result13, result14, result15,
    result16, result17, result18, result19, result21, result22, result23, result24
) VALUES (
    :RequestNum, :Comments,
    :BP, :HR, :PR, :Weight, :Temperature, :FiO2, :O2Flow, :Site,
    :pH, :pCO2, :pO2, :Bicarbonate, :BaseExcess, :O2Sat, :O2Content,
    :pHNormal, :pCO2Normal, :pO2Normal, :BicarbonateNormal, :BaseExcessNormal, :O2SatNormal, :O2ContentNormal, :Doctor
);
