-- Without a group: the age groups, if the examination or a member of it has values by age.
-- With a group: the examination's values for it, which are its usual ones where the group has none of its own.
PROCEDURE Lab_BF_GetAgeNValues(:ExamCode, :GroupNum);

SELECT g.Age,
       ifnull(a.sNValue, v.sNValue) AS RangeValue, ifnull(a.sMin, v.sMin) AS MinValue,
       ifnull(a.sMax, v.sMax) AS MaxValue, v.sUnit AS Unit,
       ifnull(a.cNValue, v.cNValue) AS CRangeValue, ifnull(a.cMin, v.cMin) AS CMinValue,
       ifnull(a.cMax, v.cMax) AS CMaxValue, v.cUnit AS ConversionUnit, v.Factor AS ConversionFactor
FROM tbCoLabValues v
JOIN tbCoLabAgeGroup g ON :GroupNum = '' OR g.GroupNum = :GroupNum
LEFT JOIN tbCoLabAgeValues a ON a.Code = v.Code AND a.GroupNum = g.GroupNum
WHERE v.Code = trim(:ExamCode)
  AND EXISTS (SELECT 1 FROM tbCoLabAgeValues
              WHERE Code IN (SELECT v.Code UNION SELECT ExamID FROM tbCoLabProfileExams WHERE ProfileID = v.Code))
ORDER BY g.GroupNum;
