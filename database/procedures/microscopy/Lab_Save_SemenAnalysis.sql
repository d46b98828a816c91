-- The window's first save sends no method and its later ones the examination's, so an empty one stands for that.
-- The header's LRATime and ResultDate already hold the last two arguments.
PROCEDURE Lab_Save_SemenAnalysis(
    :Mode, :RequestNum, :Submitted, :LRATime, :AccessionNum, :Volume, :Color, :Appearance, :Viscosity, :Liquefaction,
    :pH, :Site, :DaysAbstained, :Progressive0h, :NonProgressive0h, :NonMotile0h, :Progressive1h, :NonProgressive1h,
    :Concentration, :SpermCount, :NonMotile1h, :Progressive3h, :NonProgressive3h, :Remarks, :Morphology, :Progressive5h,
    :NonMotile3h, :NonProgressive5h, :NonMotile5h, :Progressive7h, :NonProgressive7h, :NonMotile7h, :Progressive12h,
    :NonProgressive12h, :NonMotile12h, :Progressive24h, :NonProgressive24h, :NonMotile24h, :Comments, :Method,
    :TimeCollected, :LRATimeOfDay, :ReportTimeOfDay
);

EXEC Store_Header SELECT :RequestNum, :AccessionNum, :Submitted, :LRATime, NULL,
    ifnull(nullif(:Method, ''), (SELECT Method FROM vwLabRequest WHERE RequestNum = :RequestNum)), :Remarks;

REPLACE INTO tbLabResultHcodes (
    RequestNum, result34, result35,
    result1, result2, result3, result4, result5, result6,
    result7, result8, result9, result10, result11, result12, result13, result14, result15, result16, result17, result18,
    result19, result20, result21, result22, result23, result24, result25, result26, result27, result28, result29,
    result30, result31, result32, result33
) VALUES (
    :RequestNum, :Comments, :TimeCollected,
    :Volume, :Color, :Appearance, :Viscosity, :Liquefaction, :pH,
    :Site, :DaysAbstained, :Progressive0h, :NonProgressive0h, :NonMotile0h, :Progressive1h, :NonProgressive1h,
    :Concentration, :SpermCount, :NonMotile1h, :Progressive3h, :NonProgressive3h, :Remarks, :Morphology, :Progressive5h,
    :NonMotile3h, :NonProgressive5h, :NonMotile5h, :Progressive7h, :NonProgressive7h, :NonMotile7h, :Progressive12h,
    :NonProgressive12h, :NonMotile12h, :Progressive24h, :NonProgressive24h, :NonMotile24h
);
