-- An examination's normal values for each reagent whose name holds the text.
PROCEDURE Lab_Search_ReagentValues(:Text, :ExamCode, :RequestNum);

SELECT n.*, r.Reagent, v.FormType
FROM tbCoLabReagentValues n JOIN tbCoLabReagents r USING (ReagentCode) JOIN tbCoLabValues v USING (Code)
WHERE n.Code = trim(:ExamCode) AND instr(lower(r.Reagent), lower(:Text)) > 0
ORDER BY r.Reagent;
