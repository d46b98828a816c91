PROCEDURE Lab_Save_BodyFluids(
    :Mode, :RequestNum, :Submitted, :LRATime, :AccessionNum, :Color1, :Color2, :Color3, :Color4, :Color5, :Color6,
    :Clearance1, :Clearance2, :Clearance3, :Clearance4, :Clearance5, :Clearance6, :Volume1, :Volume2, :Volume3,
    :Volume4, :Volume5, :Volume6, :WBC, :RBC, :Mononuclear, :Polymorphonuclear, :Remarks, :Method, :Finished
);

EXEC Store_Header SELECT :RequestNum, :AccessionNum, :Submitted, :LRATime, :Finished, :Method, :Remarks;

REPLACE INTO tbLabResultHcodes (
    RequestNum, result25,
    result1, result2, result3, result4, result5, result6,
    result7, result8, result9, result10, result11, result12,
    result13, result14, result15, result16, result17, result18,
    result19, result20, result21, result22
) VALUES (
    :RequestNum, :Remarks,
    :Color1, :Color2, :Color3, :Color4, :Color5, :Color6,
    :Clearance1, :Clearance2, :Clearance3, :Clearance4, :Clearance5, :Clearance6,
    :Volume1, :Volume2, :Volume3, :Volume4, :Volume5, :Volume6,
    :WBC, :RBC, :Mononuclear, :Polymorphonuclear
);
