PROCEDURE Lab_BF_GetReagentNValues(:ExamCode, :ReagentCode);

SELECT MaleMinValue, MaleMaxValue, FemaleMinValue, FemaleMaxValue, SIUnit
FROM tbCoLabSexValues WHERE Code = trim(:ExamCode) AND ReagentCode = trim(:ReagentCode);
