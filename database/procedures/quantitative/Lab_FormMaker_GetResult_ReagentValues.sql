PROCEDURE Lab_FormMaker_GetResult_ReagentValues(:RequestNum);

SELECT n.RequestNum, n.ItemID AS ExamCode, e.LabExam AS ExamName,
       n.strResult AS sResult, n.NValues AS sNValues, n.Unit AS sUnit, n.MinValue AS sMin, n.MaxValue AS sMax,
       n.CResult, n.CNValues, n.CUnit, n.CMinValue AS CMin, n.CMaxValue AS CMax, n.Factor, n.FormType
FROM tbLabResultNValues n LEFT JOIN tbCoLabExam e ON e.LabExamID = n.ItemID
WHERE n.RequestNum = :RequestNum
ORDER BY n.Position;
