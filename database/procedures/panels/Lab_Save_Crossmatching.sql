PROCEDURE Lab_Save_Crossmatching(
    :Mode, :RequestNum, :Submitted, :LRATime, :AccessionNum, :DonorType, :Component, :Volume, :SerialNum,
    :MajorInterpretation, :Source, :SalineMinor, :SalineMajor, :ThermoMajor, :AHGMajor, :TubingNum, :ThermoMinor,
    :AHGMinor, :AntiA, :AntiB, :AntiD, :ACells, :BCells, :SalineAuto, :ThermoAuto, :AHGAuto, :MinorInterpretation,
    :Unused, :Remarks, :Method, :BloodType, :Finished, :Extraction, :Expiration, :SalinePhase, :AlbuminPhase,
    :GlobulinPhase, :NaClMajor, :LISSMajor, :NaClMinor, :LISSMinor, :NaClAuto, :LISSAuto
);

-- The window shows no method box: it sends no method with a first save, and the examination's with every later one.
EXEC Store_Header SELECT :RequestNum, :AccessionNum, :Submitted, :LRATime, :Finished,
    coalesce(nullif(:Method, ''), (SELECT Method FROM vwLabRequest WHERE RequestNum = :RequestNum), ''), :Remarks;

-- The window and the report read the blood type from the request.
UPDATE tbLabRequest SET BloodType = :BloodType WHERE RequestNum = :RequestNum;

REPLACE INTO tbLabResultHcodes (
    RequestNum, result20, result22, result26, result27, result28, result29,
    result1, result2, result3, result4, result5, result6, result7, result8, result9, result10, result11, result12,
    result13, result14, result15, result16, result17, result18,
    result30, result31, result32, result33, result34, result35, result36, result37, result38, result39
) VALUES (
    :RequestNum, :Remarks, :Extraction, :Expiration, :SalinePhase, :AlbuminPhase, :GlobulinPhase,
    :DonorType, :Component, :Volume, :SerialNum, :MajorInterpretation, :Source, :SalineMinor, :SalineMajor,
    :ThermoMajor, :AHGMajor, :TubingNum, :ThermoMinor, :AHGMinor, :AntiA, :AntiB, :AntiD, :ACells, :BCells,
    :SalineAuto, :ThermoAuto, :AHGAuto, :MinorInterpretation, :NaClMajor, :LISSMajor, :NaClMinor, :LISSMinor,
    :NaClAuto, :LISSAuto
);
